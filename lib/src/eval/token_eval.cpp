#include "eval/token_eval.h"

#include "eval/eval_context.h"

namespace ravix::eval {

std::optional<text::ElementList> TokenEval::eval(const text::ElementList& list, EvalContext& ctx) const {
  // Nested runs (a side of an operator, the inside of parentheses) are parts
  // of a line, not lines.
  if (ctx.eval_level() > 1 || list.empty()) return std::nullopt;
  const text::Value& v = list[0].value;
  // Each aggregate is found once and changed in place.
  ctx.var("prev") = v;

  text::Value& sum = ctx.var("sum");
  if (sum.empty())
    sum = v;
  else
    sum = decimal_op_->apply("+", sum, v, ctx).value_or(text::Value{});

  text::Value& cnt = ctx.var("cnt");
  cnt = text::Value{}.with_number_from_int(cnt.integer().value_or(0) + 1);

  ctx.var("avg") = decimal_op_->apply("/", sum, cnt, ctx).value_or(text::Value{});
  return std::nullopt;
}

}  // namespace ravix::eval
