#pragma once
// Multiplies a number by the scale word that follows it: "3 million", "5 k".

#include <memory>

#include "eval/evaluator.h"
#include "matcher/matcher.h"
#include "units/scale_manager.h"

namespace ravix::eval {

class ScaleEvaluator final : public Evaluator {
 public:
  explicit ScaleEvaluator(std::shared_ptr<const units::ScaleManager> scales);

  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "ScaleEvaluator"; }
  uint32_t needs() const override { return text::key_bits_of(text::AttrKey::Number, text::AttrKey::Scale); }

 private:
  matcher::MatcherPtr pattern_;
  std::shared_ptr<const units::ScaleManager> scales_;
};

}  // namespace ravix::eval
