#pragma once
// Roots, logarithms, rounding and absolute value. The result keeps the
// argument's other attributes, so a unit stays on it.

#include "fns/func_registry.h"

namespace ravix::fns {

class MathHandler : public FuncHandler {
 public:
  std::optional<model::Value> call(std::string_view name, std::span<const model::Value> args,
                                  const std::optional<model::DateTime>& clock) const override;
};

// Trigonometric and hyperbolic functions, in radians whatever the unit.
class TrigHandler : public FuncHandler {
 public:
  std::optional<model::Value> call(std::string_view name, std::span<const model::Value> args,
                                  const std::optional<model::DateTime>& clock) const override;
};

}  // namespace ravix::fns
