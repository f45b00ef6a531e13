#include "eval/token_eval.h"

#include "eval/eval_context.h"

namespace ravix::eval {

std::optional<text::ElementList> TokenEval::eval(const text::ElementList& list, EvalContext& ctx) const {
  // Nested runs (a side of an operator, the inside of parentheses) are parts
  // of a line, not lines.
  if (ctx.eval_level() > 1 || list.empty()) return std::nullopt;
  const text::Value& v = list[0].value;
  ctx.set_var("prev", v);

  const text::Value sum = ctx.get_var("sum");
  text::Value new_sum = sum.empty() ? v : decimal_op_->apply("+", sum, v, ctx).value_or(text::Value{});
  ctx.set_var("sum", new_sum);

  const int64_t count = ctx.get_var("cnt").integer().value_or(0) + 1;
  text::Value cnt = text::Value{}.with_number_from_int(count);
  ctx.set_var("cnt", cnt);

  ctx.set_var("avg", decimal_op_->apply("/", new_sum, cnt, ctx).value_or(text::Value{}));
  return std::nullopt;
}

}  // namespace ravix::eval
