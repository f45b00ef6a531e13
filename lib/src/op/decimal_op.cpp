#include "op/decimal_op.h"

#include <cstdint>
#include <string>
#include <variant>

#include "currency/rate_table.h"
#include "model/line_names.h"
#include "op/op_names.h"
#include "units/percent.h"

namespace ravix::op {

namespace {

using model::Value;

using units::kPercent;

std::optional<Decimal> hundredth(const Decimal& b) { return b.div(Decimal::from_int(100)); }

// a +/- a × b ÷ 100: a share of the left operand.
std::optional<Decimal> add_share(const Decimal& a, const Decimal& b, bool subtract) {
  auto share = a.mul(b);
  if (!share) return std::nullopt;
  share = share->div(Decimal::from_int(100));
  if (!share) return std::nullopt;
  return subtract ? a.sub(*share) : a.add(*share);
}

// The integer part of a bitwise operand: truncated, and it must fit 64 bits.
std::optional<int64_t> bits_of(const Decimal& d) { return d.trunc().to_int64(); }

// Result of a bitwise or shift operator; nothing when an operand does not fit.
std::optional<Decimal> bitwise(Op op, const Decimal& a, const Decimal& b) {
  auto x = bits_of(a);
  auto y = bits_of(b);
  if (!x || !y) return std::nullopt;
  const uint64_t ux = static_cast<uint64_t>(*x);
  const unsigned count = static_cast<unsigned>(static_cast<uint64_t>(*y) & 63u);
  int64_t r = 0;
  switch (op) {
    case Op::BitAnd: r = *x & *y; break;
    case Op::BitOr: r = *x | *y; break;
    case Op::BitXor: r = *x ^ *y; break;
    case Op::ShiftLeft: r = static_cast<int64_t>(ux << count); break;
    default: r = *x >> count;  // arithmetic: sign-filling
  }
  return Decimal::from_int(r);
}

bool is_product(Op op) { return op == Op::Times || op == Op::Divide || op == Op::Power; }

}  // namespace

std::optional<Value> DecimalOp::unit_of_product(Op op, const Value& left, const Value& right,
                                                const units::ConversionEnv& env, Decimal& scale) const {
  const std::string_view a = left.unit().value_or(std::string_view());
  const std::string_view b = right.unit().value_or(std::string_view());
  // A percentage is a share, not a unit: it keeps its own rules.
  if (!arithmetic_ || !is_product(op) || a == kPercent || b == kPercent || (a.empty() && b.empty()))
    return std::nullopt;
  std::variant<units::ScaledUnit, units::UnitError> unit;
  if (op == Op::Power) {
    // An exponent with a unit is read as before (the right unit wins).
    if (!b.empty()) return std::nullopt;
    unit = arithmetic_->power(a, *right.number());
  } else {
    const units::RateOf rates = [&env](std::string_view code) -> std::optional<Decimal> {
      return env.rates ? env.rates->rate(code) : std::nullopt;
    };
    unit = arithmetic_->arithmetic_product(a, b, op == Op::Divide, &rates);
  }
  if (const units::UnitError* e = std::get_if<units::UnitError>(&unit)) return Value::error(e->kind, model::line_name(e->detail));
  const units::ScaledUnit& s = std::get<units::ScaledUnit>(unit);
  Value result = b.empty() || op == Op::Power ? left : right;
  if (s.unit.empty()) {
    result.remove(model::AttrKey::Unit);
    result.remove(model::AttrKey::ShownUnit);
  } else {
    result.set_unit(s.unit);
  }
  if (!s.shown.empty() && !s.unit.empty()) result.set_shown_unit(model::Name(s.shown));
  scale = s.multiplier;
  return result;
}

std::optional<Value> DecimalOp::apply(Op op, const Value& left, const Value& right,
                                      const units::ConversionEnv& env) const {
  auto a = left.number();
  auto b = right.number();
  if (!a || !b) return std::nullopt;

  Value result = left;
  auto right_unit = right.unit();
  const bool right_percent = right_unit && *right_unit == kPercent;
  if (op == Op::Times && left.unit() == kPercent && right_unit && !right_percent) {
    // A percentage times a quantity is that share of it: 5% * 8 kg is 0.4 kg.
    auto r = a->mul(*b);
    if (r) r = r->div(Decimal::from_int(100));
    if (!r) return Value::error(ErrorKind::Overflow);
    result = right;
    result.set_number(*r);
    return result;
  }
  Decimal scale = Decimal::from_int(1);
  if (std::optional<Value> product = unit_of_product(op, left, right, env, scale)) {
    if (product->is_error()) return product;
    result = *product;
    // Scaled before the operator: 5 GB / 10 MB/s is 5 · 1000 / 10 = 500 s,
    // with the scale of a quotient of the numbers as written.
    if (!(scale == Decimal::from_int(1))) {
      a = a->mul(scale);
      if (!a) return Value::error(ErrorKind::Overflow);
    }
  } else if (right_unit && !right_percent) {
    // The right operand's unit wins; the left one is brought into it when
    // that is possible and used as it is otherwise.
    result = right;
    if (chain_) {
      if (auto converted = units::convert_value(left, right, *chain_, env)) {
        if (converted->is_error()) return *converted;
        if (auto n = converted->number()) a = n;
      }
    }
  }

  std::optional<Decimal> r;
  switch (op) {
    case Op::Plus: r = right_percent ? add_share(*a, *b, false) : a->add(*b); break;
    case Op::Minus: r = right_percent ? add_share(*a, *b, true) : a->sub(*b); break;
    case Op::Times:
      if (right_percent) {
        auto share = hundredth(*b);
        r = share ? a->mul(*share) : std::nullopt;
      } else {
        r = a->mul(*b);
      }
      break;
    case Op::Divide: r = a->div(*b); break;
    case Op::Power: r = a->pow(*b); break;
    case Op::Mod: r = a->rem(*b); break;
    case Op::BitAnd:
    case Op::BitOr:
    case Op::BitXor:
    case Op::ShiftLeft:
    case Op::ShiftRight:
      r = bitwise(op, *a, *b);
      if (!r) return std::nullopt;  // operands beyond 64 bits: not applicable
      break;
    default: return std::nullopt;
  }
  if (!r) {
    // Zero to a negative power is 1 / 0; a negative base to a fractional
    // power has no real value unless that power is a fraction with an odd
    // denominator, which pow computes.
    const bool by_zero = ((op == Op::Divide || op == Op::Mod) && b->is_zero()) || (op == Op::Power && a->is_zero());
    if (op == Op::Power && a->is_negative() && b->has_fraction()) return Value::error(ErrorKind::OutOfDomain);
    return Value::error(by_zero ? ErrorKind::DivisionByZero : ErrorKind::Overflow);
  }
  result.set_number(*r);
  return result;
}

}  // namespace ravix::op
