#pragma once
// Finds time-zone names of the database ("UTC", "Europe/Berlin", also written
// "Europe / Berlin") and the city names taken from them ("Tokyo", "New
// York") in a line. Names are found only with the database's capitals. A
// name written like a zone of the database that it does not have
// ("Europe/Berln") is an unknown zone. A name that is also a unit word is no
// zone right after a number: "5 GB" is five gigabytes, while "now in GB" is
// still the zone.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

#include "extract/extractor.h"
#include "text/phrase_detector.h"
#include "tz/zone_catalog.h"

namespace ravix::extract {

class ZoneExtractor : public Extractor {
 public:

  // `taken` says whether a word already means something else to the
  // calculator (a unit, a function …): such a city name is no zone word.
  // `is_unit_word` says whether a text is a word of a unit.
  explicit ZoneExtractor(const tz::ZoneCatalog& zones, std::function<bool(std::string_view)> taken = {},
                         std::function<bool(std::string_view)> is_unit_word = {})
      : zones_(&zones), taken_(std::move(taken)), is_unit_word_(std::move(is_unit_word)) {}

  void find(const model::ElementList& list, pipeline::EvalContext& ctx, model::Elements& out) const override;
  std::string_view name() const override { return "ZoneExtractor"; }

  // The zone words: "UTC", then every zone and link in listing order.
  const text::PhraseDetector& words() const;
  // The city names, made apart from the zone words: only a line with a
  // capitalised word can hold one, and they cost as much again to make.
  const text::PhraseDetector& city_words() const;

 private:
  const tz::ZoneCatalog* zones_;
  std::function<bool(std::string_view)> taken_;
  std::function<bool(std::string_view)> is_unit_word_;
  // Normalising some six hundred names costs more than building the rest of
  // the calculator, so the words are made on the first line that can hold a
  // zone name.
  mutable std::once_flag words_built_;
  mutable std::unique_ptr<text::PhraseDetector> words_;
  mutable std::unordered_set<std::string> areas_;
  mutable std::once_flag cities_built_;
  mutable std::unique_ptr<text::PhraseDetector> cities_;
};

}  // namespace ravix::extract
