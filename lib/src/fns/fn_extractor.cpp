#include "fns/fn_extractor.h"

#include "op/op_names.h"

namespace ravix::fns {

namespace {

bool has_space(std::string_view s) {
  for (char c : s)
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return true;
  return false;
}

// The position of the first non-space byte at or after `at`.
size_t skip_spaces(std::string_view line, size_t at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return at;
}

// The commas between the arguments of a call whose "(" is at `open`: those
// at the call's own bracket depth, up to its ")". A comma that is also
// digit grouping (gcd(1,234, 5)) loses to the number in the combiner.
void push_separators(const text::Substr& line, size_t open, text::ElementList& out) {
  const std::string_view text = line.text;
  int depth = 0;
  for (size_t i = open; i < line.end(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return;
    if (text[i] != ',' || depth != 1) continue;
    const text::Substr comma{text, i, 1};
    out.push(text::Element{text::Value{}.with_op(op::names::kSeparator).with_priority(FuncExtractor::kSeparatorPriority),
                           text::AttrText(comma, text::AttrKind::Op, i, 1)});
  }
}

}  // namespace

std::optional<text::ElementList> FuncExtractor::eval(const text::ElementList& list, eval::EvalContext&) const {
  if (list.empty()) return std::nullopt;
  text::ElementList out;
  thread_local std::vector<text::PhraseMatch> found;  // reused: every line is searched
  thread_local std::vector<text::PhraseMatch> first_word;
  const text::Substr& line = list[0].attr_text.range();
  registry_->words().detect(line, found);
  for (text::PhraseMatch m : found) {
    // Function words are single words: one found across a space ("log 10"
    // read as the word log10) is the function of its first word only.
    if (has_space(m.substr.as_str())) {
      const std::string_view text = m.substr.as_str();
      size_t cut = 0;
      while (cut < text.size() && !has_space(text.substr(cut, 1))) ++cut;
      registry_->words().detect(text::Substr{m.substr.text, m.substr.start, cut}, first_word);
      if (first_word.empty()) continue;
      m = first_word.front();
    }
    const FuncDef* def = registry_->find(m.value);
    const size_t after = skip_spaces(m.substr.text, m.substr.end());
    const bool called = after < line.end() && m.substr.text[after] == '(';
    if (def && def->call_only && !called) continue;
    text::Value v = text::Value{}.with_func(m.value).with_priority(kPriority);
    out.push(text::Element{std::move(v), text::AttrText(m.substr, text::AttrKind::Func, m.substr.start, m.substr.len)});
    if (called) push_separators(line, after, out);
  }
  return out;
}

}  // namespace ravix::fns
