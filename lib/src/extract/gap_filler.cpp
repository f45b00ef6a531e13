/*
 * Walks the extracted tokens in list order and copies each into a new list, inserting a plain-text
 * element for each non-blank gap before, between and after them.
 */
#include "extract/gap_filler.h"

#include "extract/combiner.h"

namespace ravix::extract {

std::optional<model::ElementList> GapFiller::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  model::ElementList out;
  if (list.empty()) return out;
  out.reserve(2 * list.size() + 1);  // a gap before each element, one after the last
  const std::string_view line = list[0].attr_text.range().text;
  size_t cursor = 0;
  auto gap = [&](size_t from, size_t to) {
    const text::Substr r{line, from, to - from};
    if (!only_blanks(r.as_str())) out.push(model::Element::from_substr(r));
  };
  for (const model::Element& e : list) {
    const text::Substr& r = e.attr_text.range();
    if (cursor < r.start) gap(cursor, r.start);
    out.push(e);
    // The cursor moves to the token's end, so a token starting inside the previous one gets no gap
    // before it.
    cursor = r.end();
  }
  // For "2 apples" with only "2" (0..1) extracted, the gap 1..8 " apples" becomes a text element.
  if (cursor < line.size()) gap(cursor, line.size());
  return out;
}

}  // namespace ravix::extract
