#include "stages/running_totals_stage.h"

#include "pipeline/eval_context.h"

namespace ravix::stages {

std::optional<model::ElementList> RunningTotalsStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  // Nested runs (a side of an operator, the inside of parentheses) are parts
  // of a line, not lines.
  if (ctx.eval_level() > 1 || list.empty()) return std::nullopt;
  const model::Value& v = list[0].value;
  const units::ConversionEnv env = ctx.conversion_env();
  // Each aggregate is found once and changed in place.
  ctx.var("prev") = v;

  model::Value& sum = ctx.var("sum");
  if (sum.empty()) {
    sum = v;
    ctx.set_sum_terms(sum.empty() ? 0 : 1);
  } else {
    sum = decimal_op_->apply(op::Op::Plus, sum, v, env).value_or(model::Value{});
    ctx.set_sum_terms(sum.empty() ? 0 : ctx.sum_terms() + 1);
  }

  model::Value& cnt = ctx.var("cnt");
  cnt = model::Value{}.with_number_from_int(cnt.integer().value_or(0) + 1);

  // The average of the values in the sum: when the sum starts afresh (a line
  // without a number, a blank line of a document), dividing it by every line
  // counted so far would give a mean of nothing that was added up.
  const model::Value terms = model::Value{}.with_number_from_int(ctx.sum_terms());
  ctx.var("avg") = decimal_op_->apply(op::Op::Divide, sum, terms, env).value_or(model::Value{});
  return std::nullopt;
}

}  // namespace ravix::stages
