#include "extract/zone_extractor.h"

#include <algorithm>
#include <span>

#include "extract/phrase_extraction.h"
#include "model/extraction_priority.h"
#include "model/line_names.h"
#include "text/line_bytes.h"
#include "tz/fixed_offsets.h"
#include "tz/zone_cities.h"
#include "tz/zone_like_names.h"

namespace ravix::extract {

namespace {

// A capital followed by a small letter: every city name has one ("Tokyo",
// "New York"), a line of codes such as "30 USD in EUR" none.
bool holds_capitalised_word(std::string_view text) {
  for (size_t i = 1; i < text.size(); ++i)
    if (text[i] >= 'a' && text[i] <= 'z' && text[i - 1] >= 'A' && text[i - 1] <= 'Z') return true;
  return false;
}

bool overlaps_any(const text::Substr& at, std::span<const model::Element> found) {
  for (const model::Element& e : found) {
    const text::Substr known = e.attr_text.range();
    if (known.start < at.end() && at.start < known.end()) return true;
  }
  return false;
}

extract::PhraseToken zone_value(std::string_view zone) { return {model::Value{}.with_tz(zone), model::priority::kZone}; }

}  // namespace

const text::PhraseDetector& ZoneExtractor::words() const {
  std::call_once(words_built_, [this] {
    auto words = std::make_unique<text::PhraseDetector>(true);
    // Sized once: growing the table rehashes every name entered so far.
    words->reserve(1 + tz::zone_abbreviations().size() + zones_->names().size());
    // The values are the catalogue's names and static text, which outlive
    // the words: kept as views, not copied.
    words->add_lasting("UTC", "UTC");
    // "Z" alone is too short a word to be a zone; it is read glued to a
    // time ("12:00Z").
    for (const tz::ZoneAbbreviation& a : tz::zone_abbreviations())
      if (a.name.size() > 1) words->add_lasting(a.name, a.name);
    for (std::string_view name : zones_->names()) words->add_lasting(name, name);
    words_ = std::move(words);
    areas_ = tz::zone_areas(*zones_);
  });
  return *words_;
}

const text::PhraseDetector& ZoneExtractor::city_words() const {
  std::call_once(cities_built_, [this] {
    auto words = std::make_unique<text::PhraseDetector>(true);
    // Asked of every city name: the calculator's own test is handed on as
    // it is, not wrapped in a second function.
    static const std::function<bool(std::string_view)> kNoneTaken = [](std::string_view) { return false; };
    const std::vector<tz::ZoneCity> cities = tz::zone_cities(*zones_, taken_ ? taken_ : kNoneTaken);
    words->reserve(cities.size());
    for (const tz::ZoneCity& city : cities) words->add_lasting(city.zone, city.word);
    cities_ = std::move(words);
  });
  return *cities_;
}

namespace {

// Whether a number ends right before the range, spaces apart.
bool after_number(const text::Substr& at) {
  size_t i = at.start;
  while (i > 0 && at.text[i - 1] == ' ') --i;
  return i > 0 && at.text[i - 1] >= '0' && at.text[i - 1] <= '9';
}

}  // namespace

void ZoneExtractor::find(const model::ElementList& list, pipeline::EvalContext&, model::Elements& out) const {
  // Lower-casing applies to the searched text only, so a stored name with a
  // capital matches only text that has the same capital.
  // The catalogue's answer costs a pass over the zone index: a line with a
  // capital does not ask for it.
  static constexpr text::ByteBits kCapitals = text::ByteBits::of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  if (!text::line_bytes(list[0].attr_text.range().as_str()).bytes.meets(kCapitals) && zones_->all_capitalised())
    return;
  const size_t first = out.size();
  // The findings so far (the buffer may grow, so asked anew each time).
  const auto mine = [&] { return std::span<const model::Element>(out.data() + first, out.size() - first); };
  extract::append_unit_phrases(list, words(), zone_value, out);
  const text::Substr line = list[0].attr_text.range();
  // The zone's full name wins where a city name overlaps it.
  if (holds_capitalised_word(line.as_str())) {
    model::Elements cities;
    extract::append_unit_phrases(list, city_words(), zone_value, cities);
    for (model::Element& city : cities)
      if (!overlaps_any(city.attr_text.range(), mine())) out.push_back(std::move(city));
  }
  for (tz::ZoneLikeName& unknown : tz::unknown_zone_names(line.as_str(), areas_, *zones_)) {
    const text::Substr at{line.text, line.start + unknown.start, unknown.len};
    // A known name inside it ("Europe/Berlin" of "Europe/Berlin/x") is
    // left to stand on its own.
    if (overlaps_any(at, mine())) continue;
    model::Value error = model::Value::error(ErrorKind::UnknownZone, model::line_name(unknown.name));
    out.emplace_back(std::move(error), model::AttrText(at, model::AttrKind::Unit, at.start, at.len),
                     model::priority::kZone);
  }
  if (!is_unit_word_) return;
  out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                           [&](const model::Element& e) {
                             const text::Substr at = e.attr_text.range();
                             return after_number(at) && is_unit_word_(at.as_str());
                           }),
            out.end());
}

}  // namespace ravix::extract
