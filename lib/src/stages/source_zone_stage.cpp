/*
 * Gives a date-time without a zone the zone word that follows it: each such pair becomes one
 * date-time with the same naive time, timed flag and that zone. A date-time that already has a
 * zone keeps it and its pair stays, and with no pair replaced nothing is returned.
 */
#include "stages/source_zone_stage.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"

namespace ravix::stages {

SourceZoneStage::SourceZoneStage()
    : pattern_(matcher::finder(matcher::sequence(matcher::list(matcher::has_datetime(), matcher::has_tz())))) {}

std::optional<model::ElementList> SourceZoneStage::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  const std::vector<matcher::Match> found = pattern_->matches(list, 0);
  std::optional<model::ElementList> out;
  // From the last match back, so that the positions of the earlier ones hold.
  for (auto m = found.rbegin(); m != found.rend(); ++m) {
    const model::DateTime* dt = list[m->start].value.datetime();
    const std::optional<std::string_view> zone = list[m->start + 1].value.tz();
    if (dt->tz || !zone) continue;
    if (!out) out = list;
    out->replace_with_value(m->start, m->end, model::Value{}.with_datetime(model::DateTime{dt->naivedt, model::Name(*zone), dt->timed}));
  }
  return out;
}

}  // namespace ravix::stages
