/*
 * Declares the extractor that finds operator words and signs through the shared registry's phrase
 * detector, turning each found name into an operator element.
 */
#pragma once
// Finds operator words and signs in a line.

#include <memory>

#include "extract/extractor.h"
#include "op/op_registry.h"

namespace ravix::extract {

class OpExtractor : public Extractor {
 public:
  explicit OpExtractor(std::shared_ptr<const op::OpRegistry> registry) : registry_(std::move(registry)) {}

  void find(const model::ElementList& list, pipeline::EvalContext& ctx, model::Elements& out) const override;
  std::string_view name() const override { return "OpExtractor"; }

 private:
  std::shared_ptr<const op::OpRegistry> registry_;
};

}  // namespace ravix::extract
