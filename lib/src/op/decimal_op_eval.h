#pragma once
// Arithmetic, power, modulo, bitwise and shift operators between two numbers
// at the start of the list (a number with a unit is still a number).

#include <memory>

#include "op/binary_op.h"
#include "op/decimal_op.h"

namespace ravix::op {

class DecimalOpEvaluator : public BinaryOpEvaluator {
 public:
  explicit DecimalOpEvaluator(std::shared_ptr<const DecimalOp> applier);
};

// Number, one of the decimal operators, number.
matcher::MatcherPtr decimal_op_matcher();

}  // namespace ravix::op
