#pragma once
// Records the running aggregates prev, sum, cnt and avg after each top-level
// line. They are ordinary variables, so later lines refer to them by name.

#include <memory>

#include "eval/evaluator.h"
#include "op/decimal_op.h"

namespace ravix::eval {

class TokenEval : public Evaluator {
 public:
  explicit TokenEval(std::shared_ptr<const op::DecimalOp> decimal_op) : decimal_op_(std::move(decimal_op)) {}

  // Never changes the list; only the aggregate variables.
  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "TokenEval"; }

 private:
  // Sums and averages follow the arithmetic of the operators, units included.
  std::shared_ptr<const op::DecimalOp> decimal_op_;
};

}  // namespace ravix::eval
