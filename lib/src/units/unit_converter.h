#pragma once
// Converts a quantity between units related by the catalogue's factor table:
// into its base, or from a base into a unit defined against it. Anything
// further is reached by convert_value's second step.

#include <memory>

#include "units/converter.h"
#include "units/unit_factors.h"

namespace ravix::units {

class UnitConverter final : public Converter {
 public:
  explicit UnitConverter(std::shared_ptr<const UnitFactors> factors) : factors_(std::move(factors)) {}

  std::optional<model::Value> convert(const model::Value& value, const model::Value& target,
                                     const ConversionEnv& env) const override;

 private:
  std::shared_ptr<const UnitFactors> factors_;
};

}  // namespace ravix::units
