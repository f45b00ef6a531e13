#pragma once
// Turns the vocabulary phrases found in a line into elements: the common core
// of the extractors that read a phrase table (units, scales).

#include <functional>
#include <optional>
#include <string_view>

#include "model/element_list.h"
#include "model/extraction_priority.h"
#include "text/phrase_detector.h"

namespace ravix::extract {

// One element per phrase the detector finds in the first element's range
// (the whole line during extraction), highlighted as a unit; `make_token`
// builds its value and priority from the phrase's payload. Nothing for an
// empty list.
struct PhraseToken {
  model::Value value;
  model::Priority priority;
};
std::optional<model::ElementList> extract_unit_phrases(const model::ElementList& list,
                                                      const text::PhraseDetector& detector,
                                                      const std::function<PhraseToken(std::string_view)>& make_token);

}  // namespace ravix::extract
