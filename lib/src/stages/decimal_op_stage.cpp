#include "stages/decimal_op_stage.h"

#include <array>

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "op/op_names.h"
#include "pipeline/eval_context.h"

namespace ravix::stages {

namespace {
using op::Op;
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
                        [applier = std::move(applier)](op::Op op, const model::Value& left,
                                                       const model::Value& right, pipeline::EvalContext& ctx) {
                          return applier->apply(op, left, right, ctx.conversion_env());
                        }) {}

}  // namespace ravix::stages
