#pragma once
// Converts between two currencies through their rates, read from the
// evaluation context: x U = x / rate(U) * rate(T) T.

#include "units/converter.h"

namespace ravix::currency {

class RateConverter : public units::Converter {
 public:
  // Nothing unless both units have a rate in the context.
  std::optional<model::Value> convert(const model::Value& value, const model::Value& target,
                                     const pipeline::EvalContext& ctx) const override;
};

}  // namespace ravix::currency
