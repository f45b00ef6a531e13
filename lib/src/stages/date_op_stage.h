#pragma once
// Date arithmetic: a date-time, "+" or "-", and a duration, at the start of
// the list (after operator splitting, the first operand of the sub-expression).

#include <memory>

#include "stages/binary_op_stage.h"
#include "units/converter.h"

namespace ravix::stages {

class DateOpStage : public stages::BinaryOpStage {
 public:
  explicit DateOpStage(std::shared_ptr<const units::ConverterChain> chain);
};

}  // namespace ravix::stages
