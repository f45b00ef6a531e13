#include "fns/fn_extractor.h"

namespace ravix::fns {

namespace {

bool has_space(std::string_view s) {
  for (char c : s)
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return true;
  return false;
}

// The first non-space byte at or after `at`, or 0 at the end.
char next_char(std::string_view line, size_t at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return at < line.size() ? line[at] : '\0';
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
    if (def && def->call_only && next_char(m.substr.text, m.substr.end()) != '(') continue;
    text::Value v = text::Value{}.with_func(m.value).with_priority(kPriority);
    out.push(text::Element{std::move(v), text::AttrText(m.substr, text::AttrKind::Func, m.substr.start, m.substr.len)});
  }
  return out;
}

}  // namespace ravix::fns
