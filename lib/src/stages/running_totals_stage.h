#pragma once
// Records the running aggregates prev, sum, cnt and avg after each top-level
// line. They are ordinary variables, so later lines refer to them by name.

#include <memory>

#include "op/decimal_op.h"
#include "pipeline/eval_context.h"
#include "pipeline/evaluator.h"

namespace ravix::stages {

class RunningTotalsStage : public pipeline::Evaluator {
 public:
  explicit RunningTotalsStage(std::shared_ptr<const op::DecimalOp> decimal_op);

  // Never changes the list; only the aggregate variables.
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "RunningTotalsStage"; }
  bool line_only() const override { return true; }

 private:
  // Sums and averages follow the arithmetic of the operators, units included.
  std::shared_ptr<const op::DecimalOp> decimal_op_;
  // Divides the sum by its terms when a later line reads the variables.
  std::shared_ptr<const pipeline::EvalContext::Deferred> average_;
};

}  // namespace ravix::stages
