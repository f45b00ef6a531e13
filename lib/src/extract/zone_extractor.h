#pragma once
// Finds time-zone names of the database ("UTC", "Europe/Berlin", also written
// "Europe / Berlin") in a line. Names are found only with the database's
// capitals.

#include <memory>
#include <mutex>

#include "pipeline/evaluator.h"
#include "text/phrase_detector.h"
#include "tz/zone_catalog.h"

namespace ravix::extract {

class ZoneExtractor : public pipeline::Evaluator {
 public:

  explicit ZoneExtractor(const tz::ZoneCatalog& zones) : zones_(&zones) {}

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "ZoneExtractor"; }

  // The zone words: "UTC", then every zone and link in listing order.
  const text::PhraseDetector& words() const;

 private:
  const tz::ZoneCatalog* zones_;
  // Normalising some six hundred names costs more than building the rest of
  // the calculator, so the words are made on the first line that can hold a
  // zone name.
  mutable std::once_flag words_built_;
  mutable std::unique_ptr<text::PhraseDetector> words_;
};

}  // namespace ravix::extract
