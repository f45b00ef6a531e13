/*
 * Shows a date-time in the zone written right before it. The finder looks for a zone element
 * followed by a date-time element, and only its first match is converted through the converter
 * chain with the context's conversion environment. A failed conversion, or one that yields an
 * error, replaces the whole line with one error element.
 */
#include "stages/zone_date_stage.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "pipeline/eval_context.h"

namespace ravix::stages {

ZoneDateStage::ZoneDateStage(std::shared_ptr<const units::ConverterChain> chain)
    : chain_(std::move(chain)),
      pattern_(matcher::finder(matcher::sequence(matcher::list(matcher::has_tz(), matcher::has_datetime())))) {}

std::optional<model::ElementList> ZoneDateStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  const std::vector<matcher::Match> found = pattern_->matches(list, 0);
  if (found.empty()) return std::nullopt;
  const matcher::Match& m = found.front();
  model::ElementList out = list;
  // The date-time after the zone is the value converted, and the zone is its target.
  std::optional<model::Value> converted = units::convert_value(list[m.start + 1].value, list[m.start].value, *chain_, ctx.conversion_env());
  if (converted && !converted->is_error()) {
    out.replace_with_value(m.start, m.end, std::move(*converted));
  } else {
    out.replace_with_value(0, out.size(), converted ? *converted : model::Value::error());
  }
  return out;
}

}  // namespace ravix::stages
