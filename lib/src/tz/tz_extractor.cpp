#include "tz/tz_extractor.h"

#include "eval/phrase_extraction.h"

namespace ravix::tz {

const text::PhraseDetector& TzExtractor::words() const {
  std::call_once(words_built_, [this] {
    auto words = std::make_unique<text::PhraseDetector>(true);
    words->add("UTC", "UTC");
    for (std::string_view name : zones_->names()) words->add(name, name);
    words_ = std::move(words);
  });
  return *words_;
}

std::optional<text::ElementList> TzExtractor::eval(const text::ElementList& list, eval::EvalContext&) const {
  if (list.empty()) return std::nullopt;
  // Lower-casing applies to the searched text only, so a stored name with a
  // capital matches only text that has the same capital.
  if (zones_->all_capitalised() && !has_ascii_capital(list[0].attr_text.range().as_str())) return text::ElementList{};
  return eval::extract_unit_phrases(list, words(), [](std::string_view zone) {
    return text::Value{}.with_tz(zone).with_priority(kPriority);
  });
}

}  // namespace ravix::tz
