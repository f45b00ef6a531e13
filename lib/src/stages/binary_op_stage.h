#pragma once
// The binary-operator mechanism shared by arithmetic, percentages and date
// arithmetic: a matcher for "left, operator, right" at the start of the list
// and an applier that computes the result value.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "matcher/matcher.h"
#include "pipeline/evaluator.h"

namespace ravix::stages {

// (operator, left, right, context) -> nothing when the operator does not
// apply to these operands; the error value when it applies but fails.
using Applier = std::function<std::optional<model::Value>(op::Op op, const model::Value& left,
                                                         const model::Value& right, pipeline::EvalContext& ctx)>;

class BinaryOpStage : public pipeline::Evaluator {
 public:
  // `needs` and `ops`: what the form's operands and operators need of a
  // list beyond an operator (Evaluator::needs(), needs_op_of()).
  BinaryOpStage(std::string_view name, matcher::MatcherPtr matcher, Applier applier, uint32_t needs = 0,
                uint32_t ops = 0)
      : name_(name), matcher_(std::move(matcher)), applier_(std::move(applier)),
        needs_(needs | model::key_bit(model::AttrKey::Op)), ops_(ops) {}

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return name_; }
  // Every form is left operand, operator, right operand.
  uint32_t needs() const override { return needs_; }
  uint32_t needs_op_of() const override { return ops_; }
  size_t min_size() const override { return 3; }

 private:
  std::string_view name_;
  matcher::MatcherPtr matcher_;
  Applier applier_;
  uint32_t needs_, ops_;
};

}  // namespace ravix::stages
