#pragma once
// Finds the scale words (thousand, million, billion) in the line.

#include <memory>

#include "pipeline/evaluator.h"
#include "units/scale_manager.h"

namespace ravix::extract {

class ScaleExtractor final : public pipeline::Evaluator {
 public:
  explicit ScaleExtractor(std::shared_ptr<const units::ScaleManager> scales) : scales_(std::move(scales)) {}

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "ScaleExtractor"; }

 private:
  std::shared_ptr<const units::ScaleManager> scales_;
};

}  // namespace ravix::extract
