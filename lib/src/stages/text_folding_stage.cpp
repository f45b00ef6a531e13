#include "stages/text_folding_stage.h"

#include <algorithm>

namespace ravix::stages {

namespace {

model::AttrText empty_text(std::string_view line) { return model::AttrText(text::Substr{line, 0, 0}); }

bool is_empty(const model::AttrText& t) { return t.range().len == 0 && t.attrs().empty(); }

}  // namespace

std::optional<model::ElementList> TextFoldingStage::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  // Without plain text there is nothing to fold; nested runs over parts of a
  // line, already folded, hand the part on without copying it.
  const auto plain = [](const model::Element& e) { return e.value.empty(); };
  if (std::none_of(list.begin(), list.end(), plain)) return std::nullopt;
  const std::string_view line = list[0].attr_text.range().text;
  model::ElementList out;
  out.reserve(static_cast<size_t>(std::count_if(list.begin(), list.end(), [&](const model::Element& e) { return !plain(e); })) + 1);
  model::AttrText pending = empty_text(line);
  for (const model::Element& e : list) {
    if (e.value.empty()) {
      pending.merge(e.attr_text);
      continue;
    }
    // The usual case, spaces before a token: the token keeps its own
    // sub-ranges over the union of both ranges, which is what merging it
    // into the pending text gives, without building that text.
    if (pending.attrs().empty() && e.attr_text.range().len != 0) {
      out.push(e);
      const text::Substr& before = pending.range();
      if (before.len != 0) {
        text::Substr& r = out.get(out.size() - 1).attr_text.range();
        const size_t start = std::min(r.start, before.start), end = std::max(r.end(), before.end());
        r.start = start;
        r.len = end - start;
        pending = empty_text(line);
      }
      continue;
    }
    pending.merge(e.attr_text);
    out.push(model::Element{e.value, std::move(pending)});
    pending = empty_text(line);
  }
  if (!is_empty(pending)) {
    if (out.empty())
      out.push(model::Element{model::Value{}, std::move(pending)});
    else
      out.get(out.size() - 1).attr_text.merge(pending);
  }
  return out;
}

}  // namespace ravix::stages
