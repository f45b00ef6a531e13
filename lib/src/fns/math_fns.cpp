#include "fns/math_fns.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "model/line_names.h"
#include "units/unit_arithmetic.h"
#include "units/unit_factors.h"

namespace ravix::fns::math {

namespace {

using model::Value;

constexpr std::string_view kRadian = "radian";

Value with_number(const Value& arg, const Decimal& n) {
  Value out = arg;
  out.set_number(n);
  return out;
}

// A double result back in the number type; NaN is outside the function's
// domain (asin 2), an infinity beyond the type (cosh 1000).
std::optional<Decimal> through_double(double r) { return std::isfinite(r) ? Decimal::from_double(r) : std::nullopt; }
Value double_failure(double r) { return Value::error(std::isnan(r) ? ErrorKind::OutOfDomain : ErrorKind::Overflow); }

// How a failed Decimal function ends the line.
enum class Fails { OutOfDomain, Overflow, NotAnInteger };

Value error_of(Fails f) {
  switch (f) {
    case Fails::OutOfDomain: return Value::error(ErrorKind::OutOfDomain);
    case Fails::Overflow: return Value::error(ErrorKind::Overflow);
    case Fails::NotAnInteger: return Value::error(ErrorKind::NotAnInteger);
  }
  return Value::error();
}

// fn(x) of the first argument, the argument's attributes kept.
template <std::optional<Decimal> (Decimal::*Fn)() const, Fails F>
Result unary(const FuncCall& c) {
  auto x = c.args.front().number();
  if (!x) return std::nullopt;
  const std::optional<Decimal> r = ((*x).*Fn)();
  if (!r) return error_of(F);
  return with_number(c.args.front(), *r);
}

template <Decimal (Decimal::*Fn)() const>
Result total(const FuncCall& c) {
  auto x = c.args.front().number();
  if (!x) return std::nullopt;
  return with_number(c.args.front(), ((*x).*Fn)());
}

// The argument in radians: an angle unit of the catalogue is converted and
// dropped; a plain number is taken as radians; any other unit stays on the
// result as it always has. Nothing when the argument has no number.
struct Angle {
  Decimal radians;
  Value carrier;  // what the result is built on
};

std::optional<Angle> angle_of(const FuncCall& c, const Value& arg) {
  auto x = arg.number();
  if (!x) return std::nullopt;
  auto unit = arg.unit();
  if (!unit || !c.factors) return Angle{*x, arg};
  if (*unit == kRadian) return Angle{*x, Value{}};
  const std::optional<Decimal> factor = c.factors->factor(*unit, kRadian);
  if (!factor) return Angle{*x, arg};
  const std::optional<Decimal> r = x->mul(*factor);
  if (!r) return std::nullopt;
  return Angle{*r, Value{}};
}

// Periodic functions (sin, cos, tan) are computed in doubles, whose argument
// carries an absolute error near 1e-16: digits below 15 places are noise
// (sin 30° is 0.49999999999999994, sin pi 1.2e-16) and are rounded away. A
// tangent beyond 1e15 is that noise at a pole, not a value.
template <double (*Fn)(double), bool Periodic>
Result trig(const FuncCall& c) {
  const std::optional<Angle> a = angle_of(c, c.args.front());
  if (!a) return std::nullopt;
  Decimal radians = a->radians;
  if (Periodic && radians.abs() > Decimal::from_int(1000)) {
    // A double of a large argument has lost its digits below the period:
    // the exact decimal is reduced first. A wide one cannot be.
    const std::optional<Decimal> reduced = radians.rem_two_pi();
    if (!reduced) return Value::error(ErrorKind::OutOfDomain);
    radians = *reduced;
  }
  const double r = Fn(radians.to_double());
  std::optional<Decimal> d = through_double(r);
  if (!d) return double_failure(r);
  if (Periodic) {
    if (std::fabs(r) > 1e15) return Value::error(ErrorKind::OutOfDomain);
    // Half away from zero, as the formatter rounds: the digits are the
    // double's shortest text, whose last 5 is rarely an exact tie.
    Decimal snapped = d->round_half_away(15);
    while (snapped.scale() > 0 && snapped.round_half_away(snapped.scale() - 1) == snapped)
      snapped = snapped.round_half_away(snapped.scale() - 1);
    d = snapped;
  }
  return with_number(a->carrier, *d);
}

// Inverse trigonometric functions: a plain number in, radians out.
template <double (*Fn)(double)>
Result inverse_trig(const FuncCall& c) {
  auto x = c.args.front().number();
  if (!x) return std::nullopt;
  const double r = Fn(x->to_double());
  const std::optional<Decimal> d = through_double(r);
  if (!d) return double_failure(r);
  return with_number(c.args.front(), *d);
}

// The numbers of all arguments, nothing when one has none.
std::optional<std::vector<Decimal>> numbers(const FuncCall& c) {
  std::vector<Decimal> out;
  out.reserve(c.args.size());
  for (const Value& v : c.args) {
    auto n = v.number();
    if (!n) return std::nullopt;
    out.push_back(*n);
  }
  return out;
}

template <std::optional<Decimal> (Decimal::*Fn)(const Decimal&) const>
Result fold_whole(const FuncCall& c) {
  auto xs = numbers(c);
  if (!xs) return std::nullopt;
  Decimal acc = xs->front();
  for (size_t i = 1; i < xs->size(); ++i) {
    if ((*xs)[i].has_fraction() || acc.has_fraction()) return Value::error(ErrorKind::NotAnInteger);
    auto r = (acc.*Fn)((*xs)[i]);
    if (!r) return Value::error(ErrorKind::Overflow);
    acc = *r;
  }
  return with_number(c.args.front(), acc);
}

// The smallest or largest argument, as it was written (unit included). The
// arguments must share their unit: comparing 1 km with 500 m needs a
// conversion these functions do not make.
template <bool Largest>
Result extreme(const FuncCall& c) {
  auto xs = numbers(c);
  if (!xs) return std::nullopt;
  size_t best = 0;
  for (size_t i = 1; i < xs->size(); ++i) {
    if (c.args[i].unit() != c.args[0].unit()) return std::nullopt;
    if (Largest ? (*xs)[i] > (*xs)[best] : (*xs)[i] < (*xs)[best]) best = i;
  }
  return c.args[best];
}

std::optional<Decimal> cube_root(const Decimal& x) {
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

// The n-th root of the result's unit too (the square root of 16 m² is 4 m);
// a unit whose root is no unit (the square root of m³) is an error.
Result with_unit_root(Result r, int n, const FuncCall& c) {
  if (!r || r->is_error() || !c.arithmetic) return r;
  std::optional<std::string_view> unit = r->unit();
  if (!unit) return r;
  auto root = c.arithmetic->root(*unit, n);
  if (const units::UnitError* e = std::get_if<units::UnitError>(&root))
    return model::Value::error(e->kind, model::line_name(e->detail));
  const std::string& u = std::get<units::ScaledUnit>(root).unit;
  if (u.empty())
    r->remove(model::AttrKey::Unit);
  else
    r->set_unit(u);
  return r;
}

}  // namespace

Result sqrt(const FuncCall& c) { return with_unit_root(unary<&Decimal::sqrt, Fails::OutOfDomain>(c), 2, c); }
Result ln(const FuncCall& c) { return unary<&Decimal::ln, Fails::OutOfDomain>(c); }
Result log2(const FuncCall& c) { return unary<&Decimal::log2, Fails::OutOfDomain>(c); }
Result log10(const FuncCall& c) { return unary<&Decimal::log10, Fails::OutOfDomain>(c); }
Result exp(const FuncCall& c) { return unary<&Decimal::exp, Fails::Overflow>(c); }
Result asinh(const FuncCall& c) { return unary<&Decimal::asinh, Fails::OutOfDomain>(c); }
Result acosh(const FuncCall& c) { return unary<&Decimal::acosh, Fails::OutOfDomain>(c); }
Result atanh(const FuncCall& c) { return unary<&Decimal::atanh, Fails::OutOfDomain>(c); }
Result abs(const FuncCall& c) { return total<&Decimal::abs>(c); }
Result ceil(const FuncCall& c) { return total<&Decimal::ceil>(c); }
Result floor(const FuncCall& c) { return total<&Decimal::floor>(c); }

Result round(const FuncCall& c) {
  auto x = c.args.front().number();
  if (!x) return std::nullopt;
  if (c.args.size() < 2) return with_number(c.args.front(), x->round_half_even(0));
  auto places = c.args[1].number();
  if (!places) return std::nullopt;
  if (places->has_fraction()) return Value::error(ErrorKind::NotAnInteger);
  // The type holds no more than 28 places: more leave the number as it is.
  const std::optional<int64_t> n = places->to_int64();
  if (places->is_negative() || !n) return Value::error(ErrorKind::OutOfDomain);
  return with_number(c.args.front(), x->round_half_away(static_cast<uint32_t>(std::min<int64_t>(*n, 28))));
}

Result trunc(const FuncCall& c) { return total<&Decimal::trunc>(c); }

Result sign(const FuncCall& c) {
  auto x = c.args.front().number();
  if (!x) return std::nullopt;
  return Value{}.with_number_from_int(x->is_zero() ? 0 : x->is_negative() ? -1 : 1);
}

Result gamma(const FuncCall& c) {
  auto x = c.args.front().number();
  if (!x) return std::nullopt;
  // Whole numbers exactly: gamma(n) is (n - 1)!.
  if (!x->has_fraction()) {
    if (x->is_negative() || x->is_zero()) return Value::error(ErrorKind::OutOfDomain);
    const std::optional<Decimal> f = x->sub(Decimal::from_int(1))->factorial();
    if (!f) return Value::error(ErrorKind::Overflow);
    return Value{}.with_number(*f);
  }
  const double r = std::tgamma(x->to_double());
  const std::optional<Decimal> d = through_double(r);
  if (!d) return double_failure(r);
  return Value{}.with_number(*d);
}

namespace {

// The whole numbers n >= k >= 0 of a choice, or the error that says why not.
std::variant<std::pair<int64_t, int64_t>, Value> choice_of(const FuncCall& c) {
  auto xs = numbers(c);
  if (!xs) return Value{};
  const Decimal& n = (*xs)[0];
  const Decimal& k = (*xs)[1];
  if (n.has_fraction() || k.has_fraction()) return Value::error(ErrorKind::NotAnInteger);
  const std::optional<int64_t> nn = n.to_int64();
  const std::optional<int64_t> kk = k.to_int64();
  if (!nn || !kk || *nn < 0 || *kk < 0) return Value::error(ErrorKind::OutOfDomain);
  return std::pair{*nn, *kk};
}

// n (n - 1) … (n - k + 1), divided step by step by 1 … k when `divide`:
// every partial quotient is a whole number.
Result falling_product(const FuncCall& c, bool divide) {
  auto choice = choice_of(c);
  if (const Value* v = std::get_if<Value>(&choice)) return v->empty() ? Result{} : Result{*v};
  auto [n, k] = std::get<std::pair<int64_t, int64_t>>(choice);
  if (k > n) return Value{}.with_number_from_int(0);
  if (divide) k = std::min(k, n - k);
  Decimal r = Decimal::from_int(1);
  for (int64_t i = 0; i < k; ++i) {
    std::optional<Decimal> next = r.mul(Decimal::from_int(n - i));
    if (next && divide) next = next->div(Decimal::from_int(i + 1));
    if (!next || next->has_fraction()) return Value::error(ErrorKind::Overflow);
    r = *next;
  }
  return Value{}.with_number(r);
}

}  // namespace

Result choose(const FuncCall& c) { return falling_product(c, true); }
Result permute(const FuncCall& c) { return falling_product(c, false); }

Result hypot(const FuncCall& c) {
  auto xs = numbers(c);
  if (!xs) return std::nullopt;
  if (c.args[0].unit() != c.args[1].unit()) return std::nullopt;
  const Decimal& x = (*xs)[0];
  const Decimal& y = (*xs)[1];
  auto xx = x.mul(x);
  auto yy = y.mul(y);
  auto sum = xx && yy ? xx->add(*yy) : std::nullopt;
  auto r = sum ? sum->sqrt() : std::nullopt;
  if (!r) return Value::error(ErrorKind::Overflow);
  return with_number(c.args[0], *r);
}

Result cbrt(const FuncCall& c) {
  auto x = c.args.front().number();
  if (!x) return std::nullopt;
  const std::optional<Decimal> r = cube_root(*x);
  if (!r) return std::nullopt;
  return with_unit_root(with_number(c.args.front(), *r), 3, c);
}

Result log(const FuncCall& c) {
  if (c.args.size() < 2) return log10(c);
  auto x = c.args[0].number();
  auto base = c.args[1].number();
  if (!x || !base) return std::nullopt;
  if (*base == Decimal::from_int(10)) return log10(c);
  if (*base == Decimal::from_int(2)) return log2(c);
  if (x->is_negative() || x->is_zero() || base->is_negative() || base->is_zero() ||
      *base == Decimal::from_int(1))
    return Value::error(ErrorKind::OutOfDomain);
  const double r = std::log(x->to_double()) / std::log(base->to_double());
  const std::optional<Decimal> d = through_double(r);
  if (!d) return double_failure(r);
  return with_number(c.args[0], *d);
}

Result factorial_of(const Value& v) {
  auto x = v.number();
  if (!x) return std::nullopt;
  if (x->has_fraction()) return Value::error(ErrorKind::NotAnInteger);
  if (x->is_negative()) return Value::error(ErrorKind::OutOfDomain);
  const std::optional<Decimal> r = x->factorial();
  if (!r) return Value::error(ErrorKind::Overflow);
  return with_number(v, *r);
}

Result factorial(const FuncCall& c) { return factorial_of(c.args.front()); }

Result gcd(const FuncCall& c) { return fold_whole<&Decimal::gcd>(c); }
Result lcm(const FuncCall& c) { return fold_whole<&Decimal::lcm>(c); }
Result min(const FuncCall& c) { return extreme<false>(c); }
Result max(const FuncCall& c) { return extreme<true>(c); }

Result sin(const FuncCall& c) { return trig<std::sin, true>(c); }
Result cos(const FuncCall& c) { return trig<std::cos, true>(c); }
Result tan(const FuncCall& c) { return trig<std::tan, true>(c); }
Result sinh(const FuncCall& c) { return trig<std::sinh, false>(c); }
Result cosh(const FuncCall& c) { return trig<std::cosh, false>(c); }
Result tanh(const FuncCall& c) { return trig<std::tanh, false>(c); }
Result asin(const FuncCall& c) { return inverse_trig<std::asin>(c); }
Result acos(const FuncCall& c) { return inverse_trig<std::acos>(c); }
Result atan(const FuncCall& c) { return inverse_trig<std::atan>(c); }

Result atan2(const FuncCall& c) {
  auto xs = numbers(c);
  if (!xs) return std::nullopt;
  const std::optional<Decimal> r = Decimal::atan2((*xs)[0], (*xs)[1]);
  if (!r) return Value::error(ErrorKind::OutOfDomain);
  return Value{}.with_number(*r);
}

}  // namespace ravix::fns::math
