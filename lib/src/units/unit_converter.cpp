#include "units/unit_converter.h"

#include <string>

#include "currency/rate_table.h"
#include "model/line_names.h"

namespace ravix::units {

namespace {

model::Value with_result(const model::Value& value, const std::optional<Decimal>& number, Unit unit) {
  if (!number) return model::Value::error();
  model::Value out = value;
  out.set_number(*number);
  out.set_unit(unit);
  return out;
}

}  // namespace

std::optional<model::Value> UnitConverter::convert(const model::Value& value, const model::Value& target,
                                                  const ConversionEnv& env) const {
  auto x = value.number();
  auto unit = value.unit();
  if (!x || !unit) return std::nullopt;
  auto target_unit = target.unit();
  const std::span<const UnitFactors::Row> own = factors_->rows_of(value.unit_handle());
  if (!own.empty() && target_unit) {
    // The rows of each side name the units it is defined against.
    const Unit to = target.unit_handle();
    for (const UnitFactors::Row& r : own)
      if (r.base == *target_unit) return with_result(value, x->mul(r.factor), to);
    // A factor that rounded to zero makes this division fail: an error, not
    // a missing relation.
    for (const UnitFactors::Row& r : factors_->rows_of(to))
      if (r.base == *unit) return with_result(value, x->div(r.factor), to);
  }
  // Currencies alone are the rate converter's (it rounds as their tables
  // do); when either side is a unit the system knows without rates, or a
  // compound, the conversion is ours (and a currency into a mass an error).
  const auto ours = [&](Unit u) { return u.is_compound() || arithmetic_->resolve(u).has_value(); };
  if (target_unit && arithmetic_ &&
      (!own.empty() || ours(value.unit_handle()) || ours(target.unit_handle()))) {
    const RateOf rates = [&env](std::string_view code) -> std::optional<Decimal> {
      return env.rates ? env.rates->rate(code) : std::nullopt;
    };
    UnitArithmetic::Conversion c =
        arithmetic_->convert_units(*x, value.unit_handle(), target.unit_handle(), &rates, env.unwritten);
    if (c.error) return model::Value::error(c.error->kind, model::line_name(c.error->detail));
    if (c.value) return with_result(value, c.value, target.unit_handle());
    if (CompoundUnit::is_compound_text(*unit)) return std::nullopt;
  }
  if (own.empty()) return std::nullopt;
  // Without a target, the unit the value's unit is defined against (a unit
  // of the catalogue has one).
  return with_result(value, x->mul(own.front().factor), own.front().base);
}

}  // namespace ravix::units
