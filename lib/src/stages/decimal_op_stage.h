#pragma once
// Arithmetic, power, modulo, bitwise and shift operators between two numbers
// at the start of the list (a number with a unit is still a number).

#include <memory>

#include "op/decimal_op.h"
#include "stages/binary_op_stage.h"

namespace ravix::stages {

class DecimalOpStage : public BinaryOpStage {
 public:
  explicit DecimalOpStage(std::shared_ptr<const op::DecimalOp> applier);
};

// Number, one of the decimal operators, number.
matcher::MatcherPtr decimal_op_matcher();

}  // namespace ravix::stages
