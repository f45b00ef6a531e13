#pragma once
// Finds function words (sqrt, sin, today …) in a line, and the commas
// between the arguments of a call.

#include <memory>

#include "extract/extractor.h"
#include "fns/func_registry.h"

namespace ravix::extract {

class FunctionExtractor : public Extractor {
 public:
  explicit FunctionExtractor(std::shared_ptr<const fns::FuncRegistry> registry) : registry_(std::move(registry)) {}

  void find(const model::ElementList& list, pipeline::EvalContext& ctx, model::Elements& out) const override;
  std::string_view name() const override { return "FunctionExtractor"; }

 private:
  std::shared_ptr<const fns::FuncRegistry> registry_;
};

}  // namespace ravix::extract
