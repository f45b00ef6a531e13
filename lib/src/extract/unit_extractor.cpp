#include "extract/unit_extractor.h"

#include "extract/phrase_extraction.h"
#include "model/extraction_priority.h"
#include "units/catalogue.h"

namespace ravix::extract {

void UnitExtractor::find(const model::ElementList& list, pipeline::EvalContext&, model::Elements& out) const {
  const units::UnitManager& units = *units_;
  append_unit_phrases(list, units.detector(), [&units](std::string_view name) {
    const units::Unit unit(name);
    const units::UnitEntry* entry = units.entry_of(unit);
    // Currencies carry a lower priority than units, so a unit wins where
    // their words overlap.
    return PhraseToken{model::Value{}.with_unit(unit), entry ? entry->priority : model::priority::kUnit};
  }, out);
}

}  // namespace ravix::extract
