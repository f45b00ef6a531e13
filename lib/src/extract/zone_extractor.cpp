#include "extract/zone_extractor.h"

#include "extract/phrase_extraction.h"
#include "model/extraction_priority.h"
#include "tz/zone_cities.h"
#include "tz/zone_like_names.h"

namespace ravix::extract {

const text::PhraseDetector& ZoneExtractor::words() const {
  std::call_once(words_built_, [this] {
    auto words = std::make_unique<text::PhraseDetector>(true);
    words->add("UTC", "UTC");
    for (std::string_view name : zones_->names()) words->add(name, name);
    auto taken = [this](std::string_view word) { return taken_ && taken_(word); };
    for (const tz::ZoneCity& city : tz::zone_cities(*zones_, taken)) words->add(city.zone, city.word);
    words_ = std::move(words);
    areas_ = tz::zone_areas(*zones_);
  });
  return *words_;
}

std::optional<model::ElementList> ZoneExtractor::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  if (list.empty()) return std::nullopt;
  // Lower-casing applies to the searched text only, so a stored name with a
  // capital matches only text that has the same capital.
  if (zones_->all_capitalised() && !tz::has_ascii_capital(list[0].attr_text.range().as_str())) return model::ElementList{};
  std::optional<model::ElementList> out = extract::extract_unit_phrases(list, words(), [](std::string_view zone) {
    return model::Value{}.with_tz(zone).with_priority(model::priority::kZone);
  });
  const text::Substr line = list[0].attr_text.range();
  for (tz::ZoneLikeName& unknown : tz::unknown_zone_names(line.as_str(), areas_, *zones_)) {
    const text::Substr at{line.text, line.start + unknown.start, unknown.len};
    // A known name inside it ("Europe/Berlin" of "Europe/Berlin/x") is
    // left to stand on its own.
    bool overlaps = false;
    for (const model::Element& e : *out) {
      const text::Substr known = e.attr_text.range();
      overlaps = overlaps || (known.start < at.end() && at.start < known.end());
    }
    if (overlaps) continue;
    model::Value error =
        model::Value::error(ErrorKind::UnknownZone, model::Name(unknown.name)).with_priority(model::priority::kZone);
    out->push(model::Element{std::move(error), model::AttrText(at, model::AttrKind::Unit, at.start, at.len)});
  }
  return out;
}

}  // namespace ravix::extract
