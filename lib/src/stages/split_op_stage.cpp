#include "stages/split_op_stage.h"

#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"

namespace ravix::stages {

SplitOpStage::SplitOpStage(std::shared_ptr<const op::OpRegistry> registry)
    : registry_(registry), matcher_(std::move(registry)) {}

std::optional<model::ElementList> SplitOpStage::eval(const model::ElementList& list,
                                                        pipeline::EvalContext& ctx) const {
  std::optional<size_t> at;
  uint32_t loosest = 0;
  matcher_.for_each_split_point(list, 0, [&](size_t i, uint32_t p) {
    // Among equal precedences the rightmost wins: chains of one level
    // associate to the left (8 - 3 - 2 is (8 - 3) - 2).
    if (!at || p <= loosest) {
      at = i;
      loosest = p;
    }
  });
  if (!at) return std::nullopt;

  bool changed = false;
  auto side = [&](size_t a, size_t b) {
    model::ElementList part = list.slice(a, b);
    if (part.empty()) return part;
    model::ElementList evaluated = ctx.evaluator().eval(part, ctx).value_or(part);
    changed = changed || !evaluated.same_storage(part);
    return evaluated;
  };
  model::ElementList left = side(0, *at);
  model::ElementList right = side(*at + 1, list.size());
  // Sides that came back as they were (two plain numbers) leave the list as
  // it is: the operator stage takes it from here, without a copy.
  if (!changed) return std::nullopt;

  model::ElementList out = std::move(left);
  out.push(list[*at]);
  for (const model::Element& e : right) out.push(e);
  // A failed side fails the whole: left in place, the error would sit behind
  // a healthy left operand and the line would show that operand (2 + 1/0).
  if (pipeline::has_error(out)) out.replace_with_value(0, out.size(), pipeline::first_error(out));
  return out;
}

}  // namespace ravix::stages
