#include "eval/var_extractor.h"

#include "eval/eval_context.h"
#include "text/phrase_detector.h"

namespace ravix::eval {

std::optional<text::ElementList> VarExtractor::eval(const text::ElementList& list, EvalContext& ctx) const {
  if (list.empty()) return std::nullopt;
  text::PhraseDetector detector(true);
  for (const std::string& name : ctx.var_names()) detector.add(name, name);
  text::ElementList out;
  for (const text::PhraseMatch& m : detector.detect(list[0].attr_text.range())) {
    const text::Substr& r = m.substr;
    out.push(text::Element{ctx.get_var(m.value), text::AttrText(r, text::AttrKind::Var, r.start, r.len)});
  }
  return out;
}

}  // namespace ravix::eval
