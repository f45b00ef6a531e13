#include "extract/function_extractor.h"
#include "model/extraction_priority.h"
#include "model/thread_scratch.h"

namespace ravix::extract {

std::optional<model::ElementList> FunctionExtractor::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  if (list.empty()) return std::nullopt;
  model::ElementList out;
  const model::ThreadScratch<std::vector<text::PhraseMatch>> found;
  registry_->words().detect(list[0].attr_text.range(), *found);
  for (const text::PhraseMatch& m : *found) {
    model::Value v = model::Value{}.with_func(m.value).with_priority(model::priority::kFunction);
    out.push(model::Element{std::move(v), model::AttrText(m.substr, model::AttrKind::Func, m.substr.start, m.substr.len)});
  }
  return out;
}

}  // namespace ravix::extract
