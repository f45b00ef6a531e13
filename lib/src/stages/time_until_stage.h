#pragma once
// Counting to or from a date-time: "days until 2030-01-01", "weeks since
// 2024-01-01", "time until 17:00". The count runs from now, or from today
// when the date-time is a date (at midnight); a unit on the left gives the
// count in that unit, "time" in the unit that reads best.

#include <memory>

#include "op/op_names.h"
#include "pipeline/evaluator.h"
#include "fns/func_registry.h"
#include "matcher/matcher.h"
#include "units/converter.h"

namespace ravix::stages {

class TimeUntilStage : public pipeline::Evaluator {
 public:
  TimeUntilStage(std::shared_ptr<const fns::FuncRegistry> functions, std::shared_ptr<const units::ConverterChain> chain);

  // Nothing unless the list opens with a unit or "now"/"time", "until" or
  // "since", and a date-time; an error when the unit is no time.
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "TimeUntilStage"; }
  uint32_t needs() const override { return model::key_bits_of(model::AttrKey::Op, model::AttrKey::Datetime); }
  uint32_t needs_op_of() const override { return op::op_bits_of(op::Op::Until, op::Op::Since); }

 private:
  std::shared_ptr<const fns::FuncRegistry> functions_;
  std::shared_ptr<const units::ConverterChain> chain_;
  matcher::MatcherPtr pattern_;
};

}  // namespace ravix::stages
