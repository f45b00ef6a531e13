/*
 * Builds one Unit-kind element for each phrase the detector finds in the first element's text. The
 * element covers the phrase's text and takes its value from make_value.
 */
#include "eval/phrase_extraction.h"

namespace ravix::eval {

std::optional<text::ElementList> extract_unit_phrases(const text::ElementList& list,
                                                      const text::PhraseDetector& detector,
                                                      const std::function<text::Value(std::string_view)>& make_value) {
  if (list.empty()) return std::nullopt;
  text::ElementList out;
  thread_local std::vector<text::PhraseMatch> found;  // reused: every line is searched
  detector.detect(list[0].attr_text.range(), found);
  // No phrases gives an empty list, not nothing: the stage applies, and its result has no
  // elements.
  if (found.empty()) return out;
  out.reserve(found.size());
  for (const text::PhraseMatch& m : found) {
    text::AttrText at(m.substr, text::AttrKind::Unit, m.substr.start, m.substr.len);
    out.push(text::Element{make_value(m.value), std::move(at)});
  }
  return out;
}

}  // namespace ravix::eval
