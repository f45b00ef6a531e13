#include "extract/phrase_extraction.h"
#include "model/thread_scratch.h"

namespace ravix::extract {

std::optional<model::ElementList> extract_unit_phrases(const model::ElementList& list,
                                                      const text::PhraseDetector& detector,
                                                      const std::function<PhraseToken(std::string_view)>& make_token) {
  if (list.empty()) return std::nullopt;
  model::ElementList out;
  const model::ThreadScratch<std::vector<text::PhraseMatch>> found;
  detector.detect(list[0].attr_text.range(), *found);
  if (found->empty()) return out;
  out.reserve(found->size());
  for (const text::PhraseMatch& m : *found) {
    model::AttrText at(m.substr, model::AttrKind::Unit, m.substr.start, m.substr.len);
    PhraseToken token = make_token(m.value);
    out.push(model::Element{std::move(token.value), std::move(at), token.priority});
  }
  return out;
}

}  // namespace ravix::extract
