#include "eval/sci_number_extractor.h"

#include "decimal/decimal.h"
#include "eval/repr.h"

namespace ravix::eval {

namespace {

constexpr int64_t kPriority = 1;

const text::Regex& pattern() {
  static const text::Regex re("(?x)\\.? \\d+ [\\s\\d\\._,]* [Ee] [+-]? \\d+");
  return re;
}

// The pattern needs an "e" or "E" with a digit after it, possibly after a
// sign ("miles" holds none). \d is any Unicode digit: a byte beyond ASCII
// after the sign or letter may start one.
bool may_hold_exponent(std::string_view line) {
  auto digit_like = [](char c) { return (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80; };
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] != 'e' && line[i] != 'E') continue;
    size_t next = i + 1;
    if ((line[next] == '+' || line[next] == '-') && next + 1 < line.size()) ++next;
    if (digit_like(line[next])) return true;
  }
  return false;
}

// The parser rejects the white space and commas the pattern lets through:
// such a match is no literal.
std::optional<Literal> convert(std::string_view matched) {
  std::optional<Decimal> n = Decimal::parse_scientific(matched);
  if (!n) return std::nullopt;
  return Literal{text::Value{}.with_number(*n).with_repr(code(Repr::Scientific)).with_priority(kPriority),
                 text::AttrKind::Number};
}

}  // namespace

SciNumberExtractor::SciNumberExtractor() : RegexExtractor("SciNumberExtractor", pattern(), convert, may_hold_exponent) {}

}  // namespace ravix::eval
