#pragma once
// Character classes of plain ASCII text. Most lines are ASCII, and there
// Unicode's white space is \t \n \v \f \r and space and its decimal digits are
// 0-9: hand-written scanners over such text give what the Unicode patterns
// give, without a regex match.

#include <string_view>

namespace ravix::text {

inline bool is_ascii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}
// Whether the hand-written scanners still give what the Unicode patterns
// give: the text is ASCII, or well-formed UTF-8 whose other characters are
// neither white space nor decimal digits in Unicode's sense. Such characters
// are then word characters to both (°, µ, é, Greek, Cyrillic …). Checked by
// code point range: below U+0660, where the first decimal digits outside
// ASCII are, only U+0085 and U+00A0 are spaces; anything later is left to the
// patterns.
bool ascii_classes_suffice(std::string_view text);
constexpr bool ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool ascii_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace ravix::text
