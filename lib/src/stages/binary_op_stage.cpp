#include "stages/binary_op_stage.h"

#include "pipeline/eval_context.h"

namespace ravix::stages {

std::optional<model::ElementList> BinaryOpStage::eval(const model::ElementList& list,
                                                         pipeline::EvalContext& ctx) const {
  // The pattern is always left, operator, right from the list's start (the
  // pipeline calls this stage only for lists that hold an operator: see
  // needs()), so no form matches without its operator second.
  if (list.size() < 3) return std::nullopt;
  const std::optional<op::Op> op = list[1].value.op();
  if (!op) return std::nullopt;
  const std::optional<matcher::Match> found = matcher_->first(list, 0);
  if (!found || found->end < 3) return std::nullopt;
  const size_t end = found->end;
  std::optional<model::Value> result = applier_(*op, list[0].value, list[end - 1].value, ctx);
  if (!result) return std::nullopt;
  model::ElementList out = list;
  out.replace_with_value(0, end, std::move(*result));
  return out;
}

}  // namespace ravix::stages
