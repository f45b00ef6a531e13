/*
 * Builds the date-arithmetic stage on the shared binary-operator mechanism. The matcher accepts a
 * date-time, then "+" or "-", then a number or a second date-time. The applier hands the operands
 * to date::date_op with the converter chain and the context's conversion environment.
 */
#include "stages/date_op_stage.h"

#include "date/date_op.h"
#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "op/op_names.h"
#include "pipeline/eval_context.h"

namespace ravix::stages {

namespace {

matcher::MatcherPtr date_op_matcher() {
  using namespace matcher;
  // A duration to move by, or a second date-time to count from.
  return sequence(list(has_datetime(), any_of(list(is_op(op::Op::Plus), is_op(op::Op::Minus))),
                       any_of(list(has_number(), has_datetime()))));
}

}  // namespace

DateOpStage::DateOpStage(std::shared_ptr<const units::ConverterChain> chain)
    : BinaryOpStage("DateOpStage", date_op_matcher(),
                        [chain = std::move(chain)](op::Op op, const model::Value& left,
                                                   const model::Value& right, pipeline::EvalContext& ctx) {
                          // The lambda holds the chain by shared pointer, so the converters stay
                          // alive as long as the stage does.
                          return date::date_op(op, left, right, *chain, ctx.conversion_env());
                        },
                        model::key_bit(model::AttrKey::Datetime), op::op_bits_of(op::Op::Plus, op::Op::Minus)) {}

}  // namespace ravix::stages
