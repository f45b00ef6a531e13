#include "extract/var_extractor.h"

#include "model/thread_scratch.h"
#include "pipeline/eval_context.h"
#include "text/phrase_detector.h"

namespace ravix::extract {

std::optional<model::ElementList> VarExtractor::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  if (list.empty()) return std::nullopt;
  model::ElementList out;
  const text::PhraseDetector* detector = ctx.variables().name_detector();
  if (!detector) return out;
  const model::ThreadScratch<std::vector<text::PhraseMatch>> found;
  detector->detect(list[0].attr_text.range(), *found);
  for (const text::PhraseMatch& m : *found) {
    const text::Substr& r = m.substr;
    out.push(model::Element{ctx.get_var(m.value), model::AttrText(r, model::AttrKind::Var, r.start, r.len)});
  }
  return out;
}

}  // namespace ravix::extract
