/*
 * An evaluator whose eval lists each operator that the registry's detector finds in the first
 * element's text, each as an Op element with a fixed extraction priority.
 */
#pragma once
// Finds operator words and signs in a line.

#include <memory>

#include "eval/evaluator.h"
#include "op/op_registry.h"

namespace ravix::op {

class OpExtractor : public eval::Evaluator {
 public:
  explicit OpExtractor(std::shared_ptr<const OpRegistry> registry) : registry_(std::move(registry)) {}

  std::optional<text::ElementList> eval(const text::ElementList& list, eval::EvalContext& ctx) const override;
  std::string_view name() const override { return "OpExtractor"; }

 private:
  std::shared_ptr<const OpRegistry> registry_;
};

}  // namespace ravix::op
