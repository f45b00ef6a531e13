#include "units/converter.h"
#include "units/percent.h"

namespace ravix::units {

namespace {

std::optional<model::Value> ask_chain(const model::Value& value, const model::Value& target,
                                     const ConverterChain& chain, const ConversionEnv& env) {
  for (const auto& c : chain.converters()) {
    if (auto r = c->convert(value, target, env)) return r;
  }
  return std::nullopt;
}

}  // namespace

std::optional<model::Value> convert_once(const model::Value& value, const model::Value& target,
                                        const ConverterChain& chain, const ConversionEnv& env) {
  if (!target.has(model::AttrKey::Unit)) return ask_chain(value, target, chain, env);
  const units::Unit target_unit = target.unit_handle();
  const bool has_unit = value.has(model::AttrKey::Unit);
  if (has_unit && value.unit_handle() == target_unit) return value;
  if (!has_unit) {
    // A plain number takes the target's unit: "5 in km" is 5 km. Percent is
    // the exception: a plain number is the fraction, so "0.075 as %" is
    // 7.5 % (a ratio such as 150 / 2000 asked for in percent).
    model::Value out = value;
    if (target_unit.is_percent() && value.has_number()) {
      const std::optional<Decimal> hundredfold = value.number()->mul(Decimal::from_int(100));
      if (!hundredfold) return model::Value::error(ErrorKind::Overflow);
      // The point moves two places: 0.075 is 7.5, not 7.500.
      const uint32_t scale = value.number()->scale();
      out.set_number(hundredfold->round_half_even(scale > 2 ? scale - 2 : 0));
    }
    out.set_unit(target_unit);
    return out;
  }
  return ask_chain(value, target, chain, env);
}

std::optional<model::Value> convert_value(const model::Value& value, const model::Value& target,
                                         const ConverterChain& chain, const ConversionEnv& env) {
  std::optional<model::Value> r1 = convert_once(value, target, chain, env);
  if (!r1) return std::nullopt;
  // An arithmetic failure inside a converter is final.
  if (r1->is_error()) return r1;
  if (!r1->has(model::AttrKey::Unit)) return r1;  // a date-time result
  // There in one step: the second would hand it back as it is.
  if (target.has(model::AttrKey::Unit) && r1->unit_handle() == target.unit_handle()) return r1;
  std::optional<model::Value> r2 = convert_once(*r1, target, chain, env);
  if (!r2) return std::nullopt;
  if (r2->is_error()) return r2;
  if (!value.has(model::AttrKey::Unit)) return r2;
  if (target.has(model::AttrKey::Unit) && r2->has(model::AttrKey::Unit) && r2->unit_handle() == target.unit_handle())
    return r2;
  return std::nullopt;
}

}  // namespace ravix::units
