#pragma once
// Unix time, seconds since 1970-01-01 00:00:00 UTC, both ways: "1700000000
// as date" is the instant it names (shown in UTC), "now in unix" and a
// written date-time "in timestamp" are their seconds. A date-time without a
// zone is read in the zone a conversion would read it in.

#include <memory>

#include "matcher/matcher.h"
#include "pipeline/evaluator.h"
#include "units/converter.h"

namespace ravix::stages {

class UnixTimeStage : public pipeline::Evaluator {
 public:
  explicit UnixTimeStage(std::shared_ptr<const units::ConverterChain> chain);

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "UnixTimeStage"; }
  uint32_t needs() const override { return model::key_bit(model::AttrKey::Repr); }

 private:
  std::shared_ptr<const units::ConverterChain> chain_;
  matcher::MatcherPtr pattern_;
};

}  // namespace ravix::stages
