/*
 * Wires date_op into an evaluator: the matcher accepts a date-time, then "+" or "-", then a
 * number, and the lambda hands the operands and the shared converter chain to date_op.
 */
#include "date/date_op_eval.h"

#include "date/date_op.h"
#include "matcher/combinators.h"
#include "matcher/element_matchers.h"

namespace ravix::date {

namespace {

matcher::MatcherPtr date_op_matcher() {
  using namespace matcher;
  return sequence(list(has_datetime(), any_of(list(is_op("+"), is_op("-"))), has_number()));
}

}  // namespace

// The chain's shared pointer is moved into the lambda, which keeps the chain alive as long as the
// evaluator holds it.
DateOpEval::DateOpEval(std::shared_ptr<const units::ConverterChain> chain)
    : BinaryOpEvaluator("DateOpEval", date_op_matcher(),
                        [chain = std::move(chain)](std::string_view op, const text::Value& left,
                                                   const text::Value& right, eval::EvalContext& ctx) {
                          return date_op(op, left, right, *chain, ctx);
                        }) {}

}  // namespace ravix::date
