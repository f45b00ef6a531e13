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

namespace {

// Whether a number ends right before the range, spaces apart.
bool after_number(const text::Substr& at) {
  size_t i = at.start;
  while (i > 0 && at.text[i - 1] == ' ') --i;
  return i > 0 && at.text[i - 1] >= '0' && at.text[i - 1] <= '9';
}

}  // namespace

std::optional<model::ElementList> ZoneExtractor::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  if (list.empty()) return std::nullopt;
  // Lower-casing applies to the searched text only, so a stored name with a
  // capital matches only text that has the same capital.
  if (zones_->all_capitalised() && !tz::has_ascii_capital(list[0].attr_text.range().as_str())) return model::ElementList{};
  std::optional<model::ElementList> found = extract::extract_unit_phrases(list, words(), [](std::string_view zone) {
    return model::Value{}.with_tz(zone).with_priority(model::priority::kZone);
  });
  if (!found || !is_unit_word_) return found;
  model::ElementList kept;
  for (const model::Element& e : *found) {
    const text::Substr at = e.attr_text.range();
    if (!(after_number(at) && is_unit_word_(at.as_str()))) kept.push(e);
  }
  return kept;
}

}  // namespace ravix::extract
