#include "extract/zone_extractor.h"

#include "extract/phrase_extraction.h"
#include "model/extraction_priority.h"

namespace ravix::extract {

const text::PhraseDetector& ZoneExtractor::words() const {
  std::call_once(words_built_, [this] {
    auto words = std::make_unique<text::PhraseDetector>(true);
    words->add("UTC", "UTC");
    for (std::string_view name : zones_->names()) words->add(name, name);
    words_ = std::move(words);
  });
  return *words_;
}

std::optional<model::ElementList> ZoneExtractor::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  if (list.empty()) return std::nullopt;
  // Lower-casing applies to the searched text only, so a stored name with a
  // capital matches only text that has the same capital.
  if (zones_->all_capitalised() && !tz::has_ascii_capital(list[0].attr_text.range().as_str())) return model::ElementList{};
  return extract::extract_unit_phrases(list, words(), [](std::string_view zone) {
    return model::Value{}.with_tz(zone).with_priority(model::priority::kZone);
  });
}

}  // namespace ravix::extract
