/*
 * Finds the first zone element followed directly by a date-time element and replaces that pair
 * with the date-time converted into the zone through the converter chain; a failed conversion
 * replaces the whole line with one error value.
 */
#include "tz/tz_date_eval.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"

namespace ravix::tz {

TzDateEval::TzDateEval(std::shared_ptr<const units::ConverterChain> chain)
    : chain_(std::move(chain)),
      pattern_(matcher::finder(matcher::sequence(matcher::list(matcher::has_tz(), matcher::has_datetime())))) {}

std::optional<text::ElementList> TzDateEval::eval(const text::ElementList& list, eval::EvalContext& ctx) const {
  const std::vector<matcher::Match> found = pattern_->matches(list, 0);
  if (found.empty()) return std::nullopt;
  const matcher::Match& m = found.front();
  text::ElementList out = list;
  // The match starts at the zone, so the date-time after it is the value and the zone is the
  // target.
  std::optional<text::Value> converted = units::convert_value(list[m.start + 1].value, list[m.start].value, *chain_, ctx);
  if (converted && !converted->is_error()) {
    out.replace_with_value(m.start, m.end, std::move(*converted));
  } else {
    // Spans from 0 to the end, not just the match.
    out.replace_with_value(0, out.size(), text::Value::error());
  }
  return out;
}

}  // namespace ravix::tz
