#pragma once
// The decimal operator applier: arithmetic, power, modulo, bitwise and shift
// operators on numbers, with the right operand's unit winning.

#include <memory>
#include <optional>
#include <string_view>

#include "model/value.h"
#include "units/converter.h"

namespace ravix::op {

class DecimalOp {
 public:
  explicit DecimalOp(std::shared_ptr<const units::ConverterChain> chain) : chain_(std::move(chain)) {}

  // Nothing when the operator does not apply to these operands; the error
  // value on overflow, division by zero or a failed power.
  std::optional<model::Value> apply(std::string_view op, const model::Value& left, const model::Value& right,
                                   const units::ConversionEnv& env) const;

 private:
  std::shared_ptr<const units::ConverterChain> chain_;
};

}  // namespace ravix::op
