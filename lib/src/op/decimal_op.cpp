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
  const units::Unit ua = left.unit_handle(), ub = right.unit_handle();
  // A percentage is a share, not a unit: it keeps its own rules.
  if (!arithmetic_ || !is_product(op) || ua.is_percent() || ub.is_percent() || (ua.empty() && ub.empty()))
    return std::nullopt;
  // A quantity times or divided by a plain number, or a plain number times
  // a quantity, keeps its unit as it is: nothing to combine. (The shown
  // unit goes, as it does with every unit a product sets.)
  if (op != Op::Power && (ub.empty() || (ua.empty() && op == Op::Times))) {
    Value result = ub.empty() ? left : right;
    result.set_unit(ub.empty() ? ua : ub);
    return result;
  }
  // Written with the result's unit (a power keeps the left operand's).
  auto with_unit = [](Value result, units::Unit unit, units::Unit shown) {
    if (unit.empty()) {
      result.remove(model::AttrKey::Unit);
      result.remove(model::AttrKey::ShownUnit);
    } else {
      result.set_unit(unit);
    }
    if (!shown.empty()) result.set_shown_unit(shown);
    return result;
  };
  if (op == Op::Power) {
    // An exponent with a unit is read as before (the right unit wins).
    if (!ub.empty()) return std::nullopt;
    std::variant<units::ScaledUnit, units::UnitError> unit = arithmetic_->power(ua.text(), *right.number());
    if (const units::UnitError* e = std::get_if<units::UnitError>(&unit))
      return Value::error(e->kind, model::line_name(e->detail));
    const units::ScaledUnit& s = std::get<units::ScaledUnit>(unit);
    scale = s.multiplier;
    return with_unit(left, units::Unit(s.unit), s.unit.empty() || s.shown.empty() ? units::Unit() : units::Unit(s.shown));
  }
  const units::RateOf rates = [&env](std::string_view code) -> std::optional<Decimal> {
    return env.rates ? env.rates->rate(code) : std::nullopt;
  };
  std::variant<units::UnitProduct, units::UnitError> product =
      arithmetic_->arithmetic_product_of(ua, ub, op == Op::Divide, &rates);
  if (const units::UnitError* e = std::get_if<units::UnitError>(&product))
    return Value::error(e->kind, model::line_name(e->detail));
  const units::UnitProduct& p = std::get<units::UnitProduct>(product);
  scale = p.multiplier;
  return with_unit(right, p.unit, p.shown);
}

std::optional<Value> DecimalOp::apply(Op op, const Value& left, const Value& right,
                                      const units::ConversionEnv& env) const {
  auto a = left.number();
  auto b = right.number();
  if (!a || !b) return std::nullopt;

  const units::Unit right_unit = right.unit_handle();
  const bool right_has_unit = right.has(model::AttrKey::Unit);
  const bool right_percent = right_unit.is_percent();
  if (op == Op::Times && left.unit_handle().is_percent() && right_has_unit && !right_percent) {
    // A percentage times a quantity is that share of it: 5% * 8 kg is 0.4 kg.
    auto r = a->mul(*b);
    if (r) r = r->div(Decimal::from_int(100));
    if (!r) return Value::error(ErrorKind::Overflow);
    Value result = right;
    result.set_number(*r);
    return result;
  }
  constexpr Decimal kOne = Decimal::from_valid_parts(1, 0, 0, false, 0);
  Decimal scale = kOne;
  // Sums and differences, most of the operators met, have no product of
  // units to work out.
  std::optional<Value> product = is_product(op) ? unit_of_product(op, left, right, env, scale) : std::nullopt;
  if (product) {
    if (product->is_error()) return product;
    // Scaled before the operator: 5 GB / 10 MB/s is 5 · 1000 / 10 = 500 s,
    // with the scale of a quotient of the numbers as written.
    if (!(scale == kOne)) {
      a = a->mul(scale);
      if (!a) return Value::error(ErrorKind::Overflow);
    }
  } else if (right_has_unit && !right_percent) {
    // The right operand's unit wins; the left one is brought into it when
    // that is possible and used as it is otherwise.
    // A plain number or one already in that unit is left as it is.
    if (chain_ && left.has(model::AttrKey::Unit) && !(left.unit_handle() == right_unit)) {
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
  // The operand whose unit the result has (a product's own, the right
  // one's, else the left one's) with the number computed.
  Value result = product ? *product : right_has_unit && !right_percent ? right : left;
  result.set_number(*r);
  return result;
}

}  // namespace ravix::op
