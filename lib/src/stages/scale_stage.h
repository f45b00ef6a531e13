#pragma once
// Multiplies a number by the scale word that follows it: "3 million", "5 k".

#include <memory>

#include "matcher/matcher.h"
#include "pipeline/evaluator.h"
#include "units/scale_manager.h"

namespace ravix::stages {

class ScaleStage final : public pipeline::Evaluator {
 public:
  explicit ScaleStage(std::shared_ptr<const units::ScaleManager> scales);

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "ScaleStage"; }
  uint32_t needs() const override { return model::key_bits_of(model::AttrKey::Number, model::AttrKey::Scale); }
  // A number and its scale word.
  size_t min_size() const override { return 2; }

 private:
  matcher::MatcherPtr pattern_;
  std::shared_ptr<const units::ScaleManager> scales_;
};

}  // namespace ravix::stages
