#include "fns/math_fns.h"

#include <cmath>

namespace ravix::fns {

namespace {

// `x` is the first argument's number, `rest` the arguments after it.
using MathOp = std::optional<Decimal> (*)(const Decimal& x, std::span<const model::Value> rest);

std::optional<Decimal> through_double(double r) { return std::isfinite(r) ? Decimal::from_double(r) : std::nullopt; }

std::optional<Decimal> sqrt_op(const Decimal& x, std::span<const model::Value>) { return x.sqrt(); }
std::optional<Decimal> cbrt_op(const Decimal& x, std::span<const model::Value>) {
  std::optional<Decimal> root = through_double(std::cbrt(x.to_double()));
  if (!root) return root;
  // The C library's cube root can be an ulp off (cbrt(27) = 3.0000000000000004):
  // a short number near it whose cube is exactly x is the true root.
  for (uint32_t places = 0; places <= 15; ++places) {
    const Decimal near = root->round_half_even(places);
    auto square = near.mul(near);
    auto cube = square ? square->mul(near) : std::nullopt;
    if (cube && *cube == x) return near;
  }
  return root;
}
std::optional<Decimal> ln_op(const Decimal& x, std::span<const model::Value>) { return x.ln(); }
// With a base: the logarithm to that base. Alone: the common logarithm, so
// that "log 100" is 2.
std::optional<Decimal> log_op(const Decimal& x, std::span<const model::Value> rest) {
  if (rest.empty()) return through_double(std::log10(x.to_double()));
  auto base = rest.front().number();
  if (!base) return std::nullopt;
  return through_double(std::log(x.to_double()) / std::log(base->to_double()));
}
std::optional<Decimal> round_op(const Decimal& x, std::span<const model::Value>) { return x.round_half_even(0); }
std::optional<Decimal> ceil_op(const Decimal& x, std::span<const model::Value>) { return x.ceil(); }
std::optional<Decimal> floor_op(const Decimal& x, std::span<const model::Value>) { return x.floor(); }
std::optional<Decimal> abs_op(const Decimal& x, std::span<const model::Value>) { return x.abs(); }

struct MathFn {
  std::string_view name;
  MathOp op;
  // A failure ends the line instead of leaving the function unapplied.
  bool failure_is_error;
};

constexpr MathFn kMathFns[] = {
    {"sqrt", sqrt_op, false}, {"cbrt", cbrt_op, false},   {"log", log_op, false},     {"ln", ln_op, true},
    {"round", round_op, false}, {"ceil", ceil_op, false}, {"floor", floor_op, false}, {"abs", abs_op, false},
};

struct TrigFn {
  std::string_view name;
  double (*op)(double);
};

constexpr TrigFn kTrigFns[] = {
    {"sin", [](double x) { return std::sin(x); }},   {"asin", [](double x) { return std::asin(x); }},
    {"sinh", [](double x) { return std::sinh(x); }}, {"cos", [](double x) { return std::cos(x); }},
    {"acos", [](double x) { return std::acos(x); }}, {"cosh", [](double x) { return std::cosh(x); }},
    {"tan", [](double x) { return std::tan(x); }},   {"atan", [](double x) { return std::atan(x); }},
    {"tanh", [](double x) { return std::tanh(x); }},
};

template <typename Table>
const auto* lookup(const Table& table, std::string_view name) {
  for (const auto& entry : table)
    if (entry.name == name) return &entry;
  return static_cast<decltype(&table[0])>(nullptr);
}

model::Value with_number(const model::Value& arg, const Decimal& n) {
  model::Value out = arg;
  out.set_number(n);
  return out;
}

}  // namespace

std::optional<model::Value> MathHandler::call(std::string_view name, std::span<const model::Value> args,
                                             const std::optional<model::DateTime>&) const {
  const MathFn* fn = lookup(kMathFns, name);
  if (!fn || args.empty()) return std::nullopt;
  auto x = args.front().number();
  if (!x) return std::nullopt;
  std::optional<Decimal> r = fn->op(*x, args.subspan(1));
  if (!r) return fn->failure_is_error ? std::optional(model::Value::error()) : std::nullopt;
  return with_number(args.front(), *r);
}

std::optional<model::Value> TrigHandler::call(std::string_view name, std::span<const model::Value> args,
                                             const std::optional<model::DateTime>&) const {
  const TrigFn* fn = lookup(kTrigFns, name);
  if (!fn || args.empty()) return std::nullopt;
  auto x = args.front().number();
  if (!x) return std::nullopt;
  std::optional<Decimal> r = through_double(fn->op(x->to_double()));
  if (!r) return std::nullopt;
  return with_number(args.front(), *r);
}

}  // namespace ravix::fns
