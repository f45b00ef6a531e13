#pragma once
// Gives operators their precedence: splits the list at its loosest operator
// and evaluates both sides with the evaluation pipeline from this stage on
// (the stages before it have read the whole list), leaving "left value,
// operator, right value" for the operator stages after it.

#include <memory>

#include "op/op_registry.h"
#include "op/split_op_matcher.h"
#include "pipeline/evaluator.h"

namespace ravix::stages {

class SplitOpStage : public pipeline::Evaluator {
 public:
  explicit SplitOpStage(std::shared_ptr<const op::OpRegistry> registry);

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "SplitOpStage"; }
  uint32_t needs() const override { return model::key_bit(model::AttrKey::Op); }

 private:
  std::shared_ptr<const op::OpRegistry> registry_;
  op::SplitOpMatcher matcher_;
};

}  // namespace ravix::stages
