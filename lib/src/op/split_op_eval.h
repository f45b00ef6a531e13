#pragma once
// Gives operators their precedence: splits the list at its loosest operator
// and evaluates both sides with the evaluation pipeline, leaving
// "left value, operator, right value" for the operator stages after it.

#include <memory>

#include "eval/evaluator.h"
#include "op/op_registry.h"
#include "op/split_op_matcher.h"

namespace ravix::op {

class SplitOpEvaluator : public eval::Evaluator {
 public:
  explicit SplitOpEvaluator(std::shared_ptr<const OpRegistry> registry);

  std::optional<text::ElementList> eval(const text::ElementList& list, eval::EvalContext& ctx) const override;
  std::string_view name() const override { return "SplitOpEvaluator"; }
  uint32_t needs() const override { return text::key_bit(text::AttrKey::Op); }

 private:
  std::shared_ptr<const OpRegistry> registry_;
  SplitOpMatcher matcher_;
};

}  // namespace ravix::op
