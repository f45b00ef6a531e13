#include "stages/decimal_op_stage.h"

#include <array>

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "op/op_names.h"
#include "pipeline/eval_context.h"

namespace ravix::stages {

namespace {
using namespace op::names;
constexpr std::array<std::string_view, 11> kOperators = {kPlus,   kMinus, kTimes,  kDivide,     kPower,     kMod,
                                                         kBitAnd, kBitOr, kBitXor, kShiftRight, kShiftLeft};
}  // namespace

matcher::MatcherPtr decimal_op_matcher() {
  std::vector<matcher::MatcherPtr> ops;
  for (std::string_view op : kOperators) ops.push_back(matcher::is_op(std::string(op)));
  return matcher::sequence(matcher::list(matcher::has_number(), matcher::any_of(std::move(ops)), matcher::has_number()));
}

DecimalOpStage::DecimalOpStage(std::shared_ptr<const op::DecimalOp> applier)
    : BinaryOpStage("DecimalOpStage", decimal_op_matcher(),
                        [applier = std::move(applier)](std::string_view op, const model::Value& left,
                                                       const model::Value& right, pipeline::EvalContext& ctx) {
                          return applier->apply(op, left, right, ctx.conversion_env());
                        }) {}

}  // namespace ravix::stages
