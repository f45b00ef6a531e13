#pragma once
// Finds the scale words (thousand, million, billion) in the line.

#include <memory>

#include "eval/evaluator.h"
#include "units/scale_manager.h"

namespace ravix::eval {

class ScaleExtractor final : public Evaluator {
 public:
  explicit ScaleExtractor(std::shared_ptr<const units::ScaleManager> scales) : scales_(std::move(scales)) {}

  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "ScaleExtractor"; }

 private:
  std::shared_ptr<const units::ScaleManager> scales_;
};

}  // namespace ravix::eval
