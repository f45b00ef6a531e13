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

// The parser rejects the white space and commas the pattern lets through:
// such a match is no literal.
std::optional<Literal> convert(std::string_view matched) {
  std::optional<Decimal> n = Decimal::parse_scientific(matched);
  if (!n) return std::nullopt;
  return Literal{text::Value{}.with_number(*n).with_repr(repr::kScientific).with_priority(kPriority),
                 text::AttrKind::Number};
}

}  // namespace

SciNumberExtractor::SciNumberExtractor() : RegexExtractor("SciNumberExtractor", pattern(), convert, {"e", "E"}) {}

}  // namespace ravix::eval
