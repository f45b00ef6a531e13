#include "op/split_op_eval.h"

#include "eval/eval_context.h"
#include "eval/list_eval.h"
#include "op/op_names.h"

namespace ravix::op {

namespace {

bool starts_with_sign(const text::ElementList& list) {
  const std::optional<std::string_view> op = list[0].value.op();
  return op && (*op == names::kMinus || *op == names::kPlus);
}

// The sign, then the rest evaluated as one: -2^2 is -(2^2). The sign stage
// applies the sign to the value afterwards.
std::optional<text::ElementList> after_sign(const text::ElementList& list, eval::EvalContext& ctx) {
  text::ElementList rest = list.slice(1, list.size());
  text::ElementList evaluated = ctx.evaluator().eval(rest, ctx).value_or(rest);
  text::ElementList out;
  out.push(list[0]);
  for (const text::Element& e : evaluated) out.push(e);
  if (eval::has_error(out)) out.replace_with_value(0, out.size(), eval::first_error(out));
  return out;
}

}  // namespace

SplitOpEvaluator::SplitOpEvaluator(std::shared_ptr<const OpRegistry> registry)
    : registry_(registry), matcher_(std::move(registry)) {}

std::optional<text::ElementList> SplitOpEvaluator::eval(const text::ElementList& list,
                                                        eval::EvalContext& ctx) const {
  std::optional<size_t> at;
  uint32_t loosest = 0;
  matcher_.for_each_split_point(list, 0, [&](size_t i, const OpRegistry::Split& rule) {
    // Among equal precedences the rightmost wins, so chains of one level
    // associate to the left (8 - 3 - 2 is (8 - 3) - 2); a right-associative
    // operator keeps the leftmost (2^3^2 is 2^(3^2)).
    if (!at || rule.precedence < loosest || (rule.precedence == loosest && !rule.right_assoc)) {
      at = i;
      loosest = rule.precedence;
    }
  });
  if (!at) return std::nullopt;
  if (loosest > OpRegistry::kSignPrecedence && starts_with_sign(list)) return after_sign(list, ctx);

  bool changed = false;
  auto side = [&](size_t a, size_t b) {
    text::ElementList part = list.slice(a, b);
    if (part.empty()) return part;
    text::ElementList evaluated = ctx.evaluator().eval(part, ctx).value_or(part);
    changed = changed || !evaluated.same_storage(part);
    return evaluated;
  };
  text::ElementList left = side(0, *at);
  text::ElementList right = side(*at + 1, list.size());
  // Sides that came back as they were (two plain numbers) leave the list as
  // it is: the operator stage takes it from here, without a copy.
  if (!changed) return std::nullopt;

  text::ElementList out = std::move(left);
  out.push(list[*at]);
  for (const text::Element& e : right) out.push(e);
  // A failed side fails the whole: left in place, the error would sit behind
  // a healthy left operand and the line would show that operand (2 + 1/0).
  if (eval::has_error(out)) out.replace_with_value(0, out.size(), eval::first_error(out));
  return out;
}

}  // namespace ravix::op
