/*
 * Builds the evaluator for decimal operators. Its matcher looks for a number, one of the eleven
 * operator names, then a number, and its applier hands each match to a shared DecimalOp.
 */
#include "op/decimal_op_eval.h"

#include <array>

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "op/op_names.h"

namespace ravix::op {

namespace {
using namespace names;
constexpr std::array<std::string_view, 11> kOperators = {kPlus,   kMinus, kTimes,  kDivide,     kPower,     kMod,
                                                         kBitAnd, kBitOr, kBitXor, kShiftRight, kShiftLeft};
}  // namespace

matcher::MatcherPtr decimal_op_matcher() {
  std::vector<matcher::MatcherPtr> ops;
  for (std::string_view op : kOperators) ops.push_back(matcher::is_op(std::string(op)));
  return matcher::sequence(matcher::list(matcher::has_number(), matcher::any_of(std::move(ops)), matcher::has_number()));
}

DecimalOpEvaluator::DecimalOpEvaluator(std::shared_ptr<const DecimalOp> applier)
    : BinaryOpEvaluator("DecimalOpEvaluator", decimal_op_matcher(),
                        [applier = std::move(applier)](std::string_view op, const text::Value& left,
                                                       const text::Value& right, eval::EvalContext& ctx) {
                          // The captured pointer keeps the DecimalOp alive as long as the
                          // evaluator. The operator name and the context are passed where apply
                          // takes an Op and a ConversionEnv.
                          return applier->apply(op, left, right, ctx);
                        }) {}

}  // namespace ravix::op
