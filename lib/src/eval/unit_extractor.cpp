#include "eval/unit_extractor.h"

#include "eval/phrase_extraction.h"
#include "units/catalogue.h"

namespace ravix::eval {

std::optional<text::ElementList> UnitExtractor::eval(const text::ElementList& list, EvalContext&) const {
  const units::UnitManager& units = *units_;
  return extract_unit_phrases(list, units.detector(), [&units](std::string_view name) {
    const units::UnitEntry* entry = units.entry(name);
    // Currencies carry a lower priority than units, so a unit wins where
    // their words overlap.
    const int64_t priority = entry ? entry->priority : units::kUnitPriority;
    text::Value v;
    v.put(text::AttrKey::Unit, text::Name(name));
    v.put(text::AttrKey::Priority, priority);
    return v;
  });
}

}  // namespace ravix::eval
