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
  const std::vector<text::PhraseMatch> found = registry_->detector().detect(list[0].attr_text.range());
  if (found.empty()) return out;
  out.reserve(found.size());
  for (const text::PhraseMatch& m : found) {
    const text::Substr& s = m.substr;
    out.push(text::Element{text::Value{}.with_op(std::string(m.value)).with_priority(kPriority),
                           text::AttrText(s, text::AttrKind::Op, s.start, s.len)});
  }
  return out;
}

}  // namespace ravix::op
