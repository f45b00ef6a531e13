#include "extract/gap_filler.h"

namespace ravix::extract {

std::optional<model::ElementList> GapFiller::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  model::ElementList out;
  if (list.empty()) return out;
  out.reserve(2 * list.size() + 1);  // a gap before each element, one after the last
  const std::string_view line = list[0].attr_text.range().text;
  size_t cursor = 0;
  for (const model::Element& e : list) {
    const text::Substr& r = e.attr_text.range();
    if (cursor < r.start) out.push(model::Element::from_substr(text::Substr{line, cursor, r.start - cursor}));
    out.push(e);
    cursor = r.end();
  }
  if (cursor < line.size()) out.push(model::Element::from_substr(text::Substr{line, cursor, line.size() - cursor}));
  return out;
}

}  // namespace ravix::extract
