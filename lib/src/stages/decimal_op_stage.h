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
  // The form is three single elements, read where they stand: the stage
  // runs on every operator's operands.
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;

 private:
  std::shared_ptr<const op::DecimalOp> decimal_op_;
};

// Number, one of the decimal operators, number.
matcher::MatcherPtr decimal_op_matcher();

}  // namespace ravix::stages
