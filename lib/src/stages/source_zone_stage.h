#pragma once
// A zone name right after a written date-time or time is the zone that
// date-time is in ("2024-01-02 13:24:56 UTC", "14:30 London"): the pair
// becomes one date-time of that zone, which a conversion then reads there.
//
// The stage runs before functions and parentheses are evaluated, so only
// written date-times take a zone this way: "now UTC" is not the machine's
// wall-clock time relabelled as UTC.

#include "pipeline/evaluator.h"
#include "matcher/matcher.h"

namespace ravix::stages {

class SourceZoneStage : public pipeline::Evaluator {
 public:
  SourceZoneStage();

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "SourceZoneStage"; }
  uint32_t needs() const override { return model::key_bits_of(model::AttrKey::Tz, model::AttrKey::Datetime); }

 private:
  matcher::MatcherPtr pattern_;
};

}  // namespace ravix::stages
