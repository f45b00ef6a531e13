#include "op/binary_op.h"

#include "eval/eval_context.h"

namespace ravix::op {

std::optional<text::ElementList> BinaryOpEvaluator::eval(const text::ElementList& list,
                                                         eval::EvalContext& ctx) const {
  // The pattern is always left, operator, right (the pipeline calls this
  // stage only for lists that hold an operator: see needs()).
  if (list.size() < 3) return std::nullopt;
  // No form matches without its operator second.
  if (!list[1].value.op()) return std::nullopt;
  const std::optional<matcher::Match> found = matcher_->first(list, 0);
  if (!found) return std::nullopt;
  const matcher::Match& m = *found;
  if (m.end < m.start + 3) return std::nullopt;
  const size_t s = m.start, e = m.end;
  auto op = list[s + 1].value.op();
  if (!op) return std::nullopt;
  std::optional<text::Value> result = applier_(*op, list[s].value, list[e - 1].value, ctx);
  if (!result) return std::nullopt;
  text::ElementList out = list;
  out.replace_with_value(s, e, std::move(*result));
  return out;
}

}  // namespace ravix::op
