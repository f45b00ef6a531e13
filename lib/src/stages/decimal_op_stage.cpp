/*
 * Sets up the arithmetic stage for two numbers around one of eleven operators. The matcher and the
 * operator bit mask given to the binary-operator mechanism are both built from the same table.
 * eval skips the matcher, checks the three leading elements directly and then applies the shared
 * DecimalOp.
 */
#include "stages/decimal_op_stage.h"

#include <array>

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "op/op_names.h"
#include "pipeline/eval_context.h"

namespace ravix::stages {

namespace {
using op::Op;
// The one list of operators read by the matcher, the needs mask and eval's membership check.
constexpr std::array<Op, 11> kOperators = {Op::Plus,   Op::Minus, Op::Times,  Op::Divide,     Op::Power,     Op::Mod,
                                           Op::BitAnd, Op::BitOr, Op::BitXor, Op::ShiftRight, Op::ShiftLeft};
}  // namespace

matcher::MatcherPtr decimal_op_matcher() {
  std::vector<matcher::MatcherPtr> ops;
  for (Op op : kOperators) ops.push_back(matcher::is_op(op));
  return matcher::sequence(matcher::list(matcher::has_number(), matcher::any_of(std::move(ops)), matcher::has_number()));
}

DecimalOpStage::DecimalOpStage(std::shared_ptr<const op::DecimalOp> applier)
    : BinaryOpStage("DecimalOpStage", decimal_op_matcher(),
                        [applier](op::Op op, const model::Value& left,
                                  const model::Value& right, pipeline::EvalContext& ctx) {
                          return applier->apply(op, left, right, ctx.conversion_env());
                        },
                        model::key_bit(model::AttrKey::Number),
                        [] {
                          // Every table operator's bit ORed together, computed once while the
                          // constructor runs.
                          uint32_t ops = 0;
                          for (Op op : kOperators) ops |= op::op_bit(op);
                          return ops;
                        }()),
      decimal_op_(std::move(applier)) {}

std::optional<model::ElementList> DecimalOpStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  // What decimal_op_matcher() matches at the list's start, without walking
  // the matcher: a number, one of the operators, a number.
  if (list.size() < 3) return std::nullopt;
  const std::optional<Op> op = list[1].value.op();
  if (!op || !list[0].value.has_number() || !list[2].value.has_number()) return std::nullopt;
  bool decimal = false;
  // A linear scan over the eleven entries. An operator outside the table, such as Convert, returns
  // nothing and leaves the list for other stages.
  for (Op o : kOperators) decimal = decimal || o == *op;
  if (!decimal) return std::nullopt;
  std::optional<model::Value> result = decimal_op_->apply(*op, list[0].value, list[2].value, ctx.conversion_env());
  // No value from the applier means this operator does not apply to these operands, so the list
  // stays unchanged. An error value is still a result and replaces the three elements.
  if (!result) return std::nullopt;
  model::ElementList out = list;
  out.replace_with_value(0, 3, std::move(*result));
  return out;
}

}  // namespace ravix::stages
