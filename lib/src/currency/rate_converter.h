#pragma once
// Converts between two currencies through their rates:
// x U = x / rate(U) * rate(T) T.

#include "units/converter.h"

namespace ravix::currency {

class RateConverter : public units::Converter {
 public:
  // Nothing unless both units are currencies; the error value (no exchange
  // rates, naming the currency) when one of them has no rate, and on a zero
  // rate or a result out of range.
  std::optional<model::Value> convert(const model::Value& value, const model::Value& target,
                                     const units::ConversionEnv& env) const override;
};

}  // namespace ravix::currency
