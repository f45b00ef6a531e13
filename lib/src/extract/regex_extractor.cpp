/*
 * Runs a pattern extractor over one line and provides screens for its extractors. find screens the
 * line, then gathers matches with the ASCII finder when the line's byte summary allows it, or else
 * with the compiled pattern; each match the conversion accepts becomes an element.
 */
#include "extract/regex_extractor.h"

#include <algorithm>

#include "decimal/decimal.h"
#include "model/thread_scratch.h"
#include "text/ascii.h"

namespace ravix::extract {

void RegexExtractor::find(const model::ElementList& list, pipeline::EvalContext& ctx, model::Elements& out) const {
  const text::Substr& line = list[0].attr_text.range();
  const text::LineBytes& bytes = text::line_bytes(line.as_str());
  if (screen_ && !screen_(line.as_str())) return;
  auto keep = [&](const text::Substr& m) {
    // Each constructor sets only one of the two conversions.
    std::optional<Literal> lit = dated_ ? dated_(m.as_str(), ctx) : convert_(m.as_str());
    if (!lit) return;
    out.emplace_back(std::move(lit->value), model::AttrText(m, lit->kind, m.start, m.len), lit->priority);
  };
  if (ascii_ && bytes.ascii_classes) {
    const model::ThreadScratch<std::vector<std::pair<size_t, size_t>>> found;
    found->clear();
    ascii_(line.as_str(), *found);
    out.reserve(out.size() + found->size());
    // The finder's offsets are relative to the line, so they are shifted by its start.
    for (const auto& [offset, len] : *found) keep(text::Substr{line.text, line.start + offset, len});
    return;
  }
  for (const text::Substr& m : text::find_all(line, pattern_())) keep(m);
}

bool holds_radix_prefix(std::string_view line, char letter) {
  // Lower case to capital by the fixed ASCII distance: 'o' gives 'O'.
  const char capital = static_cast<char>(letter - 'a' + 'A');
  for (size_t at = line.find('0'); at != std::string_view::npos && at + 1 < line.size(); at = line.find('0', at + 1))
    if (line[at + 1] == letter || line[at + 1] == capital) return true;
  return false;
}

bool holds_digits_around(std::string_view line, char sep, size_t before, size_t after) {
  size_t at = line.find(sep);
  if (at == std::string_view::npos) return false;
  // A line the combiner's scope has read is known to be ASCII's or not.
  const text::LineBytes* held = text::scoped_line_bytes(line);
  // Where digits beyond ASCII may appear the screen cannot judge, so it lets the line pass.
  if (!(held ? held->ascii_classes : text::ascii_classes_suffice(line))) return true;
  auto digits = [&](size_t from, size_t count) {
    if (from + count > line.size()) return false;
    for (size_t i = from; i < from + count; ++i)
      if (!text::ascii_digit(line[i])) return false;
    return true;
  };
  for (; at != std::string_view::npos; at = line.find(sep, at + 1))
    if (at >= before && digits(at - before, before) && digits(at + 1, after)) return true;
  return false;
}


}  // namespace ravix::extract
