#include "extract/var_extractor.h"

#include <algorithm>
#include <memory>

#include "model/thread_scratch.h"
#include "pipeline/eval_context.h"
#include "text/phrase_detector.h"

namespace ravix::extract {

namespace {

// Whether `names` are the context's variable names, in the order listed.
bool names_are(const std::vector<std::string>& names, const pipeline::EvalContext& ctx) {
  size_t i = 0;
  bool same = true;
  ctx.variables().for_each_name([&](const std::string& name) {
    same = same && i < names.size() && names[i] == name;
    ++i;
  });
  return same && i == names.size();
}

// Detectors of the variable names the last lines on this thread saw. Most
// lines see one of a few sets of names (the constants; those and the
// running totals; those and a request's own variables), and building a
// detector tokenizes every name.
const text::PhraseDetector& detector_for(const pipeline::EvalContext& ctx) {
  struct Cached {
    std::vector<std::string> names;
    std::unique_ptr<text::PhraseDetector> detector;
  };
  constexpr size_t kKept = 4;
  thread_local std::vector<Cached> cached;  // most recently used last
  for (size_t i = cached.size(); i-- > 0;) {
    if (!names_are(cached[i].names, ctx)) continue;
    const auto at = cached.begin() + static_cast<std::ptrdiff_t>(i);
    std::rotate(at, at + 1, cached.end());
    return *cached.back().detector;
  }
  std::vector<std::string> names = ctx.var_names();
  auto detector = std::make_unique<text::PhraseDetector>(true);
  for (const std::string& name : names) detector->add(name, name);
  if (cached.size() == kKept) cached.erase(cached.begin());
  cached.push_back(Cached{std::move(names), std::move(detector)});
  return *cached.back().detector;
}

}  // namespace

std::optional<model::ElementList> VarExtractor::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  if (list.empty()) return std::nullopt;
  const text::PhraseDetector& detector = detector_for(ctx);
  model::ElementList out;
  const model::ThreadScratch<std::vector<text::PhraseMatch>> found;
  detector.detect(list[0].attr_text.range(), *found);
  for (const text::PhraseMatch& m : *found) {
    const text::Substr& r = m.substr;
    out.push(model::Element{ctx.get_var(m.value), model::AttrText(r, model::AttrKind::Var, r.start, r.len)});
  }
  return out;
}

}  // namespace ravix::extract
