#pragma once
// Roots, logarithms, rounding and absolute value. The result keeps the
// argument's other attributes, so a unit stays on it.

#include <memory>

#include "fns/func_registry.h"
#include "units/unit_arithmetic.h"

namespace ravix::fns {

class MathHandler : public FuncHandler {
 public:
  // Roots take the root of the unit too (√(16 m²) is 4 m); a unit whose
  // root is no unit (√m³) makes the call an error.
  explicit MathHandler(std::shared_ptr<const units::UnitArithmetic> arithmetic = nullptr)
      : arithmetic_(std::move(arithmetic)) {}

  std::optional<model::Value> call(std::string_view name, std::span<const model::Value> args,
                                   const pipeline::EvalContext& ctx) const override;

 private:
  std::shared_ptr<const units::UnitArithmetic> arithmetic_;
};

// Trigonometric and hyperbolic functions, in radians whatever the unit.
class TrigHandler : public FuncHandler {
 public:
  std::optional<model::Value> call(std::string_view name, std::span<const model::Value> args,
                                  const pipeline::EvalContext& ctx) const override;
};

}  // namespace ravix::fns
