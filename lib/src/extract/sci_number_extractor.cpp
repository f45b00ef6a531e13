#include "extract/sci_number_extractor.h"

#include "decimal/decimal.h"
#include "model/extraction_priority.h"
#include "model/repr.h"

namespace ravix::extract {

namespace {

// A mantissa without spaces or grouping commas, not inside a word or after
// a point ("0x1e5" holds a hex literal, not this one).
const text::Regex& pattern() {
  static const text::Regex re("(?x)(?<![A-Za-z0-9_.]) (?:\\d[\\d_]*(?:\\.\\d*)? | \\.\\d+) [Ee] [+-]? \\d+");
  return re;
}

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

SciNumberExtractor::SciNumberExtractor() : RegexExtractor("SciNumberExtractor", pattern, convert, may_hold_exponent) {
  needs_any_of("eE");
}

}  // namespace ravix::extract
