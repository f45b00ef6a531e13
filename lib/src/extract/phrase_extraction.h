#pragma once
// Turns the vocabulary phrases found in a line into elements: the common core
// of the extractors that read a phrase table (units, scales, zones).

#include <string_view>
#include <vector>

#include "model/element_list.h"
#include "model/extraction_priority.h"
#include "model/thread_scratch.h"
#include "text/phrase_detector.h"

namespace ravix::extract {

// One element per phrase the detector finds in the first element's range
// (the whole line during extraction), highlighted as a unit; `make_token`
// builds its value and priority from the phrase's payload.
struct PhraseToken {
  model::Value value;
  model::Priority priority;
};

// The elements appended to `out`; `list` is not empty. A template, so that
// the token of every phrase of every line is made without a call through a
// std::function.
template <class MakeToken>
void append_unit_phrases(const model::ElementList& list, const text::PhraseDetector& detector,
                         const MakeToken& make_token, model::Elements& out) {
  const model::ThreadScratch<std::vector<text::PhraseMatch>> found;
  detector.detect(list[0].attr_text.range(), *found);
  if (found->empty()) return;
  out.reserve(out.size() + found->size());
  for (const text::PhraseMatch& m : *found) {
    PhraseToken token = make_token(m.value);
    out.emplace_back(std::move(token.value),
                     model::AttrText(m.substr, model::AttrKind::Unit, m.substr.start, m.substr.len), token.priority);
  }
}

}  // namespace ravix::extract
