#pragma once
// Date arithmetic: a date-time, "+" or "-", and a duration, at the start of
// the list (after operator splitting, the first operand of the sub-expression).

#include <memory>

#include "op/binary_op.h"
#include "units/converter.h"

namespace ravix::date {

class DateOpEval : public op::BinaryOpEvaluator {
 public:
  explicit DateOpEval(std::shared_ptr<const units::ConverterChain> chain);
};

}  // namespace ravix::date
