#include "stages/split_op_stage.h"

#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "op/op_names.h"

namespace ravix::stages {

namespace {

bool starts_with_sign(const model::ElementList& list) {
  const std::optional<op::Op> op = list[0].value.op();
  return op == op::Op::Minus || op == op::Op::Plus;
}

// The sign, then the rest evaluated as one: -2^2 is -(2^2). The sign stage
// applies the sign to the value afterwards.
std::optional<model::ElementList> after_sign(const model::ElementList& list, pipeline::EvalContext& ctx,
                                             const pipeline::Evaluator& split) {
  model::ElementList rest = list.slice(1, list.size());
  model::ElementList evaluated = ctx.evaluator().eval_part(rest, ctx, split).value_or(rest);
  model::ElementList out;
  out.reserve(1 + evaluated.size());
  out.push(list[0]);
  for (const model::Element& e : evaluated) out.push(e);
  if (pipeline::has_error(out)) out.replace_with_value(0, out.size(), pipeline::first_error(out));
  return out;
}

}  // namespace

SplitOpStage::SplitOpStage(std::shared_ptr<const op::OpRegistry> registry)
    : registry_(registry), matcher_(std::move(registry)) {}

std::optional<model::ElementList> SplitOpStage::eval(const model::ElementList& list,
                                                        pipeline::EvalContext& ctx) const {
  std::optional<size_t> at;
  uint32_t loosest = 0;
  matcher_.for_each_split_point(list, 0, [&](size_t i, const op::OpRegistry::Split& rule) {
    // Among equal precedences the rightmost wins, so chains of one level
    // associate to the left (8 - 3 - 2 is (8 - 3) - 2); a right-associative
    // operator keeps the leftmost (2^3^2 is 2^(3^2)).
    if (!at || rule.precedence < loosest || (rule.precedence == loosest && !rule.right_assoc)) {
      at = i;
      loosest = rule.precedence;
    }
  });
  if (!at) return std::nullopt;
  if (loosest > op::OpRegistry::kSignPrecedence && starts_with_sign(list)) return after_sign(list, ctx, *this);

  bool changed = false;
  auto side = [&](size_t a, size_t b) {
    model::ElementList part = list.slice(a, b);
    if (part.empty()) return part;
    // The stages before this one have read the whole list already.
    model::ElementList evaluated = ctx.evaluator().eval_part(part, ctx, *this).value_or(part);
    changed = changed || !evaluated.same_storage(part);
    return evaluated;
  };
  model::ElementList left = side(0, *at);
  model::ElementList right = side(*at + 1, list.size());
  // Sides that came back as they were (two plain numbers) leave the list as
  // it is: the operator stage takes it from here, without a copy.
  if (!changed) return std::nullopt;

  model::ElementList out = std::move(left);
  out.reserve(out.size() + 1 + right.size());  // grown once, not element by element
  out.push(list[*at]);
  for (const model::Element& e : right) out.push(e);
  // A failed side fails the whole: left in place, the error would sit behind
  // a healthy left operand and the line would show that operand (2 + 1/0).
  if (pipeline::has_error(out)) out.replace_with_value(0, out.size(), pipeline::first_error(out));
  return out;
}

}  // namespace ravix::stages
