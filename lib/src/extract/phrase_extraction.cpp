/*
 * Wraps append_unit_phrases for callers that hold a std::function maker, returning the phrases as
 * a new element list.
 */
#include "extract/phrase_extraction.h"

namespace ravix::extract {

std::optional<model::ElementList> extract_unit_phrases(const model::ElementList& list,
                                                      const text::PhraseDetector& detector,
                                                      const std::function<PhraseToken(std::string_view)>& make_token) {
  // An empty list has no first element to read, so the answer is nothing rather than an empty
  // list.
  if (list.empty()) return std::nullopt;
  model::Elements out;
  append_unit_phrases(list, detector, make_token, out);
  return model::ElementList(std::move(out));
}

}  // namespace ravix::extract
