#include "extract/var_extractor.h"

#include <algorithm>

#include "model/extraction_priority.h"
#include "model/thread_scratch.h"
#include "pipeline/eval_context.h"
#include "text/line_bytes.h"
#include "text/phrase_detector.h"

namespace ravix::extract {

namespace {

// The length of the superscript character (¹ ² ³ as C2 xx, the others as
// E2 81 xx) at `i`, or 0.
size_t superscript_at(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
  if (byte(i) == 0xC2 && (byte(i + 1) == 0xB2 || byte(i + 1) == 0xB3 || byte(i + 1) == 0xB9)) return 2;
  if (byte(i) == 0xE2 && byte(i + 1) == 0x81 && byte(i + 2) >= 0xB0 && byte(i + 2) <= 0xBB) return 3;
  return 0;
}

// Names glued to a superscript power before them ("2²pi"): the power and
// the name are one word to the tokenizer, so the name is looked for in the
// rest of that word. Only lines with a superscript pay for this.
void names_after_powers(const text::PhraseDetector& detector, const text::Substr& line,
                        std::vector<text::PhraseMatch>& found) {
  const std::string_view text = line.text;
  for (size_t i = line.start; i < line.end();) {
    size_t n = superscript_at(text, i);
    if (n == 0) {
      ++i;
      continue;
    }
    i += n;
    while (i < line.end() && (n = superscript_at(text, i)) != 0) i += n;
    size_t end = i;
    while (end < line.end() && ((text[end] >= 'a' && text[end] <= 'z') || (text[end] >= 'A' && text[end] <= 'Z'))) ++end;
    if (end == i) continue;
    for (const text::PhraseMatch& m : detector.detect(text::Substr{text, i, end - i}))
      if (m.substr.start == i && m.substr.len == end - i) found.push_back(m);
  }
  std::sort(found.begin(), found.end(), [](const text::PhraseMatch& a, const text::PhraseMatch& b) {
    return a.substr.start < b.substr.start;
  });
}

// Whether the name stands where only an operand can: at the start of the
// line or right after an opening bracket, a sign, "*", "^", "=" or a comma.
// After a number, "/" or a word ("km/h", "in g", "5 h") a unit or operator
// word of the same spelling is what people mean.
bool operand_position(const text::Substr& r) {
  size_t at = r.start;
  while (at > 0 && (r.text[at - 1] == ' ' || r.text[at - 1] == '\t')) --at;
  if (at == 0) return true;
  switch (r.text[at - 1]) {
    case '(': case '+': case '-': case '*': case '^': case '=': case ',':
      return true;
    default:
      return false;
  }
}

}  // namespace

void VarExtractor::find(const model::ElementList& list, pipeline::EvalContext& ctx, model::Elements& out) const {
  const text::PhraseDetector* shared = ctx.variables().shared_name_detector();
  const text::PhraseDetector* own = ctx.variables().own_name_detector();
  if (!shared && !own) return;
  const text::Substr range = list[0].attr_text.range();
  const std::string_view line = range.as_str();
  // A superscript takes a byte the line's summary tells at once: most lines
  // are not searched for one.
  const text::ByteBits& held = text::line_bytes(line).bytes;
  const bool powers = (held.has(0xC2) && line.find("\xC2") != std::string_view::npos) ||
                      (held.has(0xE2) && line.find("\xE2\x81") != std::string_view::npos);
  const auto find = [&](const text::PhraseDetector& detector, std::vector<text::PhraseMatch>& into) {
    detector.detect(range, into);
    if (powers) names_after_powers(detector, range, into);
  };
  const model::ThreadScratch<std::vector<text::PhraseMatch>> found;
  found->clear();
  if (shared) find(*shared, *found);
  if (own) {
    // The line's own names shadow a shared name of the same spelling.
    thread_local std::vector<text::PhraseMatch> own_found;
    find(*own, own_found);
    if (!own_found.empty()) {
      std::erase_if(*found, [&](const text::PhraseMatch& m) {
        return std::any_of(own_found.begin(), own_found.end(), [&](const text::PhraseMatch& o) {
          return o.substr.start == m.substr.start && o.substr.len == m.substr.len;
        });
      });
      found->insert(found->end(), own_found.begin(), own_found.end());
      std::sort(found->begin(), found->end(), [](const text::PhraseMatch& a, const text::PhraseMatch& b) {
        return a.substr.start < b.substr.start;
      });
    }
  }
  for (const text::PhraseMatch& m : *found) {
    const text::Substr& r = m.substr;
    model::Value v = ctx.get_var(m.value);
    // A name standing as an operand of its own is the variable, even where
    // it is also a unit or operator word (with x = 5, "x * 2" is 10); "3 m"
    // stays metres and "3 x 4" a product. Either way a name beats the
    // digits inside it ("2 item1").
    out.emplace_back(std::move(v).as_spelled(), model::AttrText(r, model::AttrKind::Var, r.start, r.len),
                     operand_position(r) ? model::priority::kVariable : model::priority::kVariableElsewhere);
  }
}

}  // namespace ravix::extract
