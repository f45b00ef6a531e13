#pragma once
// Finds the scale words (thousand, million, billion) in the line.

#include <memory>

#include "extract/extractor.h"
#include "units/scale_manager.h"

namespace ravix::extract {

class ScaleExtractor final : public Extractor {
 public:
  explicit ScaleExtractor(std::shared_ptr<const units::ScaleManager> scales) : scales_(std::move(scales)) {}

  void find(const model::ElementList& list, pipeline::EvalContext& ctx, model::Elements& out) const override;
  std::string_view name() const override { return "ScaleExtractor"; }

 private:
  std::shared_ptr<const units::ScaleManager> scales_;
};

}  // namespace ravix::extract
