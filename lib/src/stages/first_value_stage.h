#pragma once
// Reduces whatever the earlier stages could not combine to one element: the
// first element's value over the text of the whole list.

#include "pipeline/evaluator.h"

namespace ravix::stages {

class FirstValueStage : public pipeline::Evaluator {
 public:
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "FirstValueStage"; }
  // One element over some text is already what it would build.
  bool may_change_lone() const override { return false; }
};

}  // namespace ravix::stages
