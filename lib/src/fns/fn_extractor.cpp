#include "fns/fn_extractor.h"

namespace ravix::fns {

std::optional<text::ElementList> FuncExtractor::eval(const text::ElementList& list, eval::EvalContext&) const {
  if (list.empty()) return std::nullopt;
  text::ElementList out;
  thread_local std::vector<text::PhraseMatch> found;  // reused: every line is searched
  registry_->words().detect(list[0].attr_text.range(), found);
  for (const text::PhraseMatch& m : found) {
    text::Value v = text::Value{}.with_func(m.value).with_priority(kPriority);
    out.push(text::Element{std::move(v), text::AttrText(m.substr, text::AttrKind::Func, m.substr.start, m.substr.len)});
  }
  return out;
}

}  // namespace ravix::fns
