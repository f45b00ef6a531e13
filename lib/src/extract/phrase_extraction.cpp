#include "extract/phrase_extraction.h"
#include "model/thread_scratch.h"

namespace ravix::extract {

std::optional<model::ElementList> extract_unit_phrases(const model::ElementList& list,
                                                      const text::PhraseDetector& detector,
                                                      const std::function<model::Value(std::string_view)>& make_value) {
  if (list.empty()) return std::nullopt;
  model::ElementList out;
  const model::ThreadScratch<std::vector<text::PhraseMatch>> found;
  detector.detect(list[0].attr_text.range(), *found);
  if (found->empty()) return out;
  out.reserve(found->size());
  for (const text::PhraseMatch& m : *found) {
    model::AttrText at(m.substr, model::AttrKind::Unit, m.substr.start, m.substr.len);
    out.push(model::Element{make_value(m.value), std::move(at)});
  }
  return out;
}

}  // namespace ravix::extract
