#pragma once
// A zone name followed by a date-time shows that date-time in the zone
// ("UTC now", "Asia/Tokyo 2024-03-15 09:00").

#include <memory>

#include "eval/evaluator.h"
#include "matcher/matcher.h"
#include "units/converter.h"

namespace ravix::tz {

class TzDateEval : public eval::Evaluator {
 public:
  explicit TzDateEval(std::shared_ptr<const units::ConverterChain> chain);

  // A conversion that fails ends the line with an error.
  std::optional<text::ElementList> eval(const text::ElementList& list, eval::EvalContext& ctx) const override;
  std::string_view name() const override { return "TzDateEval"; }
  uint32_t needs() const override { return text::key_bits_of(text::AttrKey::Tz, text::AttrKey::Datetime); }

 private:
  std::shared_ptr<const units::ConverterChain> chain_;
  matcher::MatcherPtr pattern_;
};

}  // namespace ravix::tz
