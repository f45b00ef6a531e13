#pragma once
// Finds function words (sqrt, sin, today …) in a line, and the commas
// between the arguments of a call.

#include <memory>

#include "fns/func_registry.h"
#include "pipeline/evaluator.h"

namespace ravix::extract {

class FunctionExtractor : public pipeline::Evaluator {
 public:
  explicit FunctionExtractor(std::shared_ptr<const fns::FuncRegistry> registry) : registry_(std::move(registry)) {}

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "FunctionExtractor"; }

 private:
  std::shared_ptr<const fns::FuncRegistry> registry_;
};

}  // namespace ravix::extract
