/*
 * Turns the line into an UnknownFunction error when a plain-text word is written directly before
 * "(". The scan goes over neighbouring pairs and stops at the first such word.
 */
#include "stages/unknown_call_stage.h"

#include "model/line_names.h"

namespace ravix::stages {

namespace {

// The last word of a plain text element when a "(" follows it directly.
std::optional<std::string_view> called_word(const model::Element& word, const model::Element& next) {
  if (!word.value.empty()) return std::nullopt;
  const text::Substr& w = word.attr_text.range();
  const text::Substr& n = next.attr_text.range();
  // The bracket must start exactly where the text ends, so "foo (3)", with a space, is no call.
  if (n.start != w.end() || !n.as_str().starts_with('(')) return std::nullopt;
  std::string_view text = w.as_str();
  // The word is what follows the last space or tab: "sum of foo" gives "foo".
  size_t start = text.size();
  while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '\t') --start;
  text.remove_prefix(start);
  // A letter ends the word: ")(" or "=(" are no calls.
  const unsigned char last = text.empty() ? 0 : static_cast<unsigned char>(text.back());
  // Bytes from 0x80 up count as letters, so words in non-ASCII scripts qualify.
  const bool letter = (last >= 'a' && last <= 'z') || (last >= 'A' && last <= 'Z') || last == '_' || last >= 0x80;
  if (!letter) return std::nullopt;
  return text;
}

}  // namespace

std::optional<model::ElementList> UnknownCallStage::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    if (auto word = called_word(list[i], list[i + 1])) {
      model::ElementList out = list;
      out.replace_with_value(0, out.size(), model::Value::error(ErrorKind::UnknownFunction, model::line_name(*word)));
      return out;
    }
  }
  return std::nullopt;
}

}  // namespace ravix::stages
