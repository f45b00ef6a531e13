#pragma once
// Finds operator words and signs in a line.

#include <memory>

#include "op/op_registry.h"
#include "pipeline/evaluator.h"

namespace ravix::extract {

class OpExtractor : public pipeline::Evaluator {
 public:
  explicit OpExtractor(std::shared_ptr<const op::OpRegistry> registry) : registry_(std::move(registry)) {}

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "OpExtractor"; }

 private:
  std::shared_ptr<const op::OpRegistry> registry_;
};

}  // namespace ravix::extract
