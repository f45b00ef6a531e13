#include "units/unit_converter.h"

namespace ravix::units {

namespace {

model::Value with_result(const model::Value& value, const std::optional<Decimal>& number, std::string_view unit) {
  if (!number) return model::Value::error();
  model::Value out = value;
  out.set_number(*number);
  out.set_unit(unit);
  return out;
}

}  // namespace

std::optional<model::Value> UnitConverter::convert(const model::Value& value, const model::Value& target,
                                                  const ConversionEnv&) const {
  auto x = value.number();
  auto unit = value.unit();
  if (!x || !unit) return std::nullopt;
  const std::span<const UnitFactors::Row> own = factors_->entries(*unit);
  if (own.empty()) return std::nullopt;

  if (auto target_unit = target.unit()) {
    if (auto f = factors_->factor(*unit, *target_unit)) return with_result(value, x->mul(*f), *target_unit);
    // A factor that rounded to zero makes this division fail: an error, not
    // a missing relation.
    if (auto g = factors_->factor(*target_unit, *unit)) return with_result(value, x->div(*g), *target_unit);
  }
  // Without a target, the unit the value's unit is defined against (a unit
  // of the catalogue has one).
  return with_result(value, x->mul(own.front().factor), own.front().base);
}

}  // namespace ravix::units
