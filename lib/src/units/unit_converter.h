#pragma once
// Converts a quantity between units related by the catalogue's factor table:
// directly when one is defined against the other, and otherwise through the
// dimensions and coherent factors of the unit system (compound units,
// units defined through other units). Units of different dimensions are an
// error; scales with an offset and currencies without a common factor are
// left to the converters after this one.

#include <memory>

#include "units/converter.h"
#include "units/unit_arithmetic.h"
#include "units/unit_factors.h"

namespace ravix::units {

class UnitConverter final : public Converter {
 public:
  explicit UnitConverter(std::shared_ptr<const UnitFactors> factors,
                         std::shared_ptr<const UnitArithmetic> arithmetic = nullptr)
      : factors_(std::move(factors)), arithmetic_(std::move(arithmetic)) {}

  std::optional<model::Value> convert(const model::Value& value, const model::Value& target,
                                     const ConversionEnv& env) const override;

 private:
  std::shared_ptr<const UnitFactors> factors_;
  std::shared_ptr<const UnitArithmetic> arithmetic_;
};

}  // namespace ravix::units
