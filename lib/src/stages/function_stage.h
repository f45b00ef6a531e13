#pragma once
// Applies functions: a function element and the number elements after it
// become the function's value.

#include <memory>

#include "fns/func_registry.h"
#include "matcher/matcher.h"
#include "pipeline/evaluator.h"

namespace ravix::stages {

class FunctionStage : public pipeline::Evaluator {
 public:
  explicit FunctionStage(std::shared_ptr<const fns::FuncRegistry> registry);

  // The list, changed or not, whenever a function element was found.
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "FunctionStage"; }
  uint32_t needs() const override { return model::key_bit(model::AttrKey::Func); }

 private:
  std::shared_ptr<const fns::FuncRegistry> registry_;
  matcher::MatcherPtr pattern_;
};

}  // namespace ravix::stages
