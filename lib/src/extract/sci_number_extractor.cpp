#include "extract/sci_number_extractor.h"

#include "decimal/decimal.h"
#include "model/extraction_priority.h"
#include "model/repr.h"
#include "text/ascii.h"

namespace ravix::extract {

// A mantissa without spaces or grouping commas, not inside a word or after
// a point ("0x1e5" holds a hex literal, not this one).
const text::Regex& scientific_pattern() {
  static const text::Regex re("(?x)(?<![A-Za-z0-9_.]) (?:\\d[\\d_]*(?:\\.\\d*)? | \\.\\d+) [Ee] [+-]? \\d+");
  return re;
}

void find_scientific_ascii(std::string_view text, std::vector<std::pair<size_t, size_t>>& out) {
  const size_t size = text.size();
  const auto digit = [&](size_t i) { return i < size && text::ascii_digit(text[i]); };
  const auto word_byte = [&](size_t i) {
    const char c = text[i];
    return text::ascii_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.';
  };
  // The literal starting at i, as its end. No part of the pattern can give
  // back what it took so that a later part matches: the mantissa's digits
  // and "_" and its fraction are never an "e", and a sign without a digit
  // after it leaves none where the exponent's digits must be.
  const auto literal_at = [&](size_t i) -> std::optional<size_t> {
    size_t at = i;
    if (digit(at)) {
      while (digit(at) || (at < size && text[at] == '_')) ++at;
      if (at < size && text[at] == '.') {
        ++at;
        while (digit(at)) ++at;
      }
    } else if (text[at] == '.' && digit(at + 1)) {
      at += 2;
      while (digit(at)) ++at;
    } else {
      return std::nullopt;
    }
    if (at >= size || (text[at] != 'e' && text[at] != 'E')) return std::nullopt;
    ++at;
    if (at < size && (text[at] == '+' || text[at] == '-') && digit(at + 1)) ++at;
    if (!digit(at)) return std::nullopt;
    while (digit(at)) ++at;
    return at;
  };
  size_t i = 0;
  while (i < size) {
    if (i > 0 && word_byte(i - 1)) {
      ++i;
      continue;
    }
    if (const std::optional<size_t> end = literal_at(i)) {
      out.emplace_back(i, *end - i);
      i = *end;
    } else {
      ++i;
    }
  }
}

namespace {

// The pattern needs an "e" or "E" with a digit after it, possibly after a
// sign ("miles" holds none). \d is any Unicode digit: a byte beyond ASCII
// after the sign or letter may start one.
bool may_hold_exponent(std::string_view line) {
  auto digit_like = [](char c) { return (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80; };
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    if ((line[i] | 0x20) != 'e') continue;  // 'e' or 'E', the only bytes that are 'e' with bit 5 set
    size_t next = i + 1;
    if ((line[next] == '+' || line[next] == '-') && next + 1 < line.size()) ++next;
    if (digit_like(line[next])) return true;
  }
  return false;
}

// A match the type cannot hold exactly (1e29, 1e-29) is an error: the
// pieces of it are other numbers.
std::optional<Literal> convert(std::string_view matched) {
  std::optional<Decimal> n = Decimal::parse_scientific(matched);
  model::Value v = n ? model::Value{}.with_number(*n).with_repr(model::Repr::Scientific)
                     : model::Value::error(ErrorKind::InvalidNumber);
  return Literal{std::move(v).as_spelled(), model::AttrKind::Number, model::priority::kScientific};
}

}  // namespace

SciNumberExtractor::SciNumberExtractor()
    : RegexExtractor("SciNumberExtractor", scientific_pattern, convert, may_hold_exponent, find_scientific_ascii) {
  needs_any_of("eE");
}

}  // namespace ravix::extract
