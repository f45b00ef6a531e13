#include "stages/running_totals_stage.h"

#include "pipeline/eval_context.h"

namespace ravix::stages {

std::optional<model::ElementList> RunningTotalsStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  // Nested runs (a side of an operator, the inside of parentheses) are parts
  // of a line, not lines.
  if (ctx.eval_level() > 1 || list.empty()) return std::nullopt;
  const model::Value& v = list[0].value;
  // Each aggregate is found once and changed in place.
  ctx.var("prev") = v;

  model::Value& sum = ctx.var("sum");
  if (sum.empty())
    sum = v;
  else
    sum = decimal_op_->apply("+", sum, v, ctx).value_or(model::Value{});

  model::Value& cnt = ctx.var("cnt");
  cnt = model::Value{}.with_number_from_int(cnt.integer().value_or(0) + 1);

  ctx.var("avg") = decimal_op_->apply("/", sum, cnt, ctx).value_or(model::Value{});
  return std::nullopt;
}

}  // namespace ravix::stages
