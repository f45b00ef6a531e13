#pragma once
// The binary-operator mechanism shared by arithmetic, percentages and date
// arithmetic: a matcher for "left, operator, right" at the start of the list
// and an applier that computes the result value.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "eval/evaluator.h"
#include "matcher/matcher.h"

namespace ravix::op {

// (operator name, left, right, context) -> nothing when the operator does not
// apply to these operands; the error value when it applies but fails.
using Applier = std::function<std::optional<text::Value>(std::string_view op, const text::Value& left,
                                                         const text::Value& right, eval::EvalContext& ctx)>;

class BinaryOpEvaluator : public eval::Evaluator {
 public:
  BinaryOpEvaluator(std::string_view name, matcher::MatcherPtr matcher, Applier applier)
      : name_(name), matcher_(std::move(matcher)), applier_(std::move(applier)) {}

  std::optional<text::ElementList> eval(const text::ElementList& list, eval::EvalContext& ctx) const override;
  std::string_view name() const override { return name_; }
  // Every form is left operand, operator, right operand.
  uint32_t needs() const override { return text::key_bit(text::AttrKey::Op); }

 private:
  std::string_view name_;
  matcher::MatcherPtr matcher_;
  Applier applier_;
};

}  // namespace ravix::op
