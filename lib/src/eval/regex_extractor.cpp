/*
 * Scans the first element's text with the pattern and turns each match that the converter accepts
 * into an element spanning exactly that match. prefixed_integer serves the radix extractors: it
 * drops the two-character prefix and parses the rest as a signed 64-bit integer.
 */
#include "eval/regex_extractor.h"

#include <charconv>

namespace ravix::eval {

std::optional<text::ElementList> RegexExtractor::eval(const text::ElementList& list, EvalContext&) const {
  if (list.empty()) return std::nullopt;
  const text::Substr& line = list[0].attr_text.range();
  text::ElementList out;
  for (const text::Substr& m : text::find_all(line, pattern_)) {
    std::optional<Literal> lit = convert_(m.as_str());
    if (!lit) continue;
    out.push(text::Element{std::move(lit->value), text::AttrText(m, lit->kind, m.start, m.len)});
  }
  return out;
}

std::optional<Literal> prefixed_integer(std::string_view matched, int radix, int64_t repr, int64_t priority) {
  // A bare prefix such as "0x" has no digits.
  if (matched.size() <= 2) return std::nullopt;
  std::string_view digits = matched.substr(2);
  int64_t n = 0;
  // For "0x1f" in radix 16 the digits "1f" give 31.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n, radix);
  // Out of range (above 2^63 - 1) or trailing garbage: not a literal.
  if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  text::Value v = text::Value{}.with_number_from_int(n).with_repr(repr);
  // A priority of 0 leaves the value's priority unset.
  if (priority != 0) v = std::move(v).with_priority(priority);
  return Literal{std::move(v), text::AttrKind::Number};
}

}  // namespace ravix::eval
