#pragma once
// A zone name followed by a date-time shows that date-time in the zone
// ("UTC now", "Asia/Tokyo 2024-03-15 09:00").

#include <memory>

#include "matcher/matcher.h"
#include "pipeline/evaluator.h"
#include "units/converter.h"

namespace ravix::stages {

class ZoneDateStage : public pipeline::Evaluator {
 public:
  explicit ZoneDateStage(std::shared_ptr<const units::ConverterChain> chain);

  // A conversion that fails ends the line with an error.
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "ZoneDateStage"; }
  uint32_t needs() const override { return model::key_bits_of(model::AttrKey::Tz, model::AttrKey::Datetime); }

 private:
  std::shared_ptr<const units::ConverterChain> chain_;
  matcher::MatcherPtr pattern_;
};

}  // namespace ravix::stages
