#pragma once
// Temperatures are not proportional to each other, so they have no factors:
// a converter of their own computes through kelvin.

#include "locale/localizer.h"
#include "units/converter.h"
#include "units/unit_manager.h"

namespace ravix::units {

class TemperatureConverter final : public Converter {
 public:
  std::optional<model::Value> convert(const model::Value& value, const model::Value& target,
                                     const ConversionEnv& env) const override;
};

// Enters celsius, fahrenheit and kelvin into the unit registry (no factors).
void register_temperature_units(const locale::Localizer& loc, UnitManager& units);

}  // namespace ravix::units
