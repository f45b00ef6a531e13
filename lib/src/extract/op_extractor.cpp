#include "extract/op_extractor.h"

#include "model/extraction_priority.h"
#include "model/thread_scratch.h"

namespace ravix::extract {

void OpExtractor::find(const model::ElementList& list, pipeline::EvalContext&, model::Elements& out) const {
  const model::ThreadScratch<std::vector<text::PhraseMatch>> found;
  registry_->detector().detect(list[0].attr_text.range(), *found);
  if (found->empty()) return;
  out.reserve(out.size() + found->size());
  for (const text::PhraseMatch& m : *found) {
    const text::Substr& s = m.substr;
    const std::optional<op::Op> op = op::op_of_name(m.value);
    if (!op) continue;  // every word the registry holds names an operator
    // Built in place: every operator of every line is built here.
    out.emplace_back(model::Value{}.with_op(*op), model::AttrText(s, model::AttrKind::Op, s.start, s.len),
                     model::priority::kOperator);
  }
}

}  // namespace ravix::extract
