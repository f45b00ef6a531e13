#include "op/op_extractor.h"

namespace ravix::op {

namespace {
// Extraction priority, not precedence: an operator word beats plain numbers
// and units that overlap it (the "x" of 2x3).
constexpr int64_t kPriority = 20;
}  // namespace

std::optional<text::ElementList> OpExtractor::eval(const text::ElementList& list, eval::EvalContext&) const {
  if (list.empty()) return std::nullopt;
  text::ElementList out;
  thread_local std::vector<text::PhraseMatch> found;  // reused: every line is searched
  registry_->detector().detect(list[0].attr_text.range(), found);
  if (found.empty()) return out;
  out.reserve(found.size());
  for (const text::PhraseMatch& m : found) {
    const text::Substr& s = m.substr;
    // Attributes set in place: every operator of every line is built here.
    text::Element e{text::Value{}, text::AttrText(s, text::AttrKind::Op, s.start, s.len)};
    e.value.put(text::AttrKey::Op, text::Name(m.value));
    e.value.put(text::AttrKey::Priority, kPriority);
    out.push(std::move(e));
  }
  return out;
}

}  // namespace ravix::op
