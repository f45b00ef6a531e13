#include "eval/var_extractor.h"

#include <memory>

#include "eval/eval_context.h"
#include "text/phrase_detector.h"

namespace ravix::eval {

namespace {

// The detector of the variable names the last line on this thread saw.
// Most lines see the same names (the constants and the variables of the
// request so far), and building a detector tokenizes every name.
const text::PhraseDetector& detector_for(std::vector<std::string> names) {
  struct Cached {
    std::vector<std::string> names;
    std::unique_ptr<text::PhraseDetector> detector;
  };
  thread_local Cached cached;
  if (!cached.detector || cached.names != names) {
    auto detector = std::make_unique<text::PhraseDetector>(true);
    for (const std::string& name : names) detector->add(name, name);
    cached.names = std::move(names);
    cached.detector = std::move(detector);
  }
  return *cached.detector;
}

}  // namespace

std::optional<text::ElementList> VarExtractor::eval(const text::ElementList& list, EvalContext& ctx) const {
  if (list.empty()) return std::nullopt;
  const text::PhraseDetector& detector = detector_for(ctx.var_names());
  text::ElementList out;
  for (const text::PhraseMatch& m : detector.detect(list[0].attr_text.range())) {
    const text::Substr& r = m.substr;
    out.push(text::Element{ctx.get_var(m.value), text::AttrText(r, text::AttrKind::Var, r.start, r.len)});
  }
  return out;
}

}  // namespace ravix::eval
