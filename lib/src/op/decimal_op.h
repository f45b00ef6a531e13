#pragma once
// The decimal operator applier: arithmetic, power, modulo, bitwise and shift
// operators on numbers. Products, quotients and powers combine the units of
// their operands (m·m is m², km/h a speed); sums bring the left operand into
// the right one's unit, and a plain number takes the other side's unit.

#include <memory>
#include <optional>
#include <string_view>

#include "model/value.h"
#include "op/op_names.h"
#include "units/converter.h"
#include "units/unit_arithmetic.h"

namespace ravix::op {

class DecimalOp {
 public:
  explicit DecimalOp(std::shared_ptr<const units::ConverterChain> chain,
                     std::shared_ptr<const units::UnitArithmetic> arithmetic = nullptr)
      : chain_(std::move(chain)), arithmetic_(std::move(arithmetic)) {}

  // Nothing when the operator does not apply to these operands; the error
  // value on overflow, division by zero or a failed power.
  std::optional<model::Value> apply(Op op, const model::Value& left, const model::Value& right,
                                   const units::ConversionEnv& env) const;

 private:
  // The unit of a product, quotient or power; nothing when the operator
  // keeps the units as a sum does. Sets `scale` to the factor the number
  // must be multiplied by to be in that unit.
  std::optional<model::Value> unit_of_product(Op op, const model::Value& left, const model::Value& right,
                                             const units::ConversionEnv& env, Decimal& scale) const;

  std::shared_ptr<const units::ConverterChain> chain_;
  std::shared_ptr<const units::UnitArithmetic> arithmetic_;
};

}  // namespace ravix::op
