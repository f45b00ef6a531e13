/*
 * Turns runs of digits, points, commas and inner white space into decimal numbers. White space and
 * commas are stripped before parsing: "1 000,5" becomes "10005". A run the parser rejects yields
 * no element.
 */
#include "eval/number_extractor.h"

#include "decimal/decimal.h"

namespace ravix::eval {

namespace {

const text::Regex& pattern() {
  static const text::Regex re("[.\\d](?:\\s*[.,\\d])*");
  return re;
}

const text::Regex& white_space() {
  static const text::Regex re("\\s+");
  return re;
}

std::optional<Literal> convert(std::string_view matched) {
  std::string digits;
  size_t pos = 0;
  auto keep = [&](std::string_view piece) {
    for (char c : piece)
      if (c != ',') digits += c;
  };
  // Each gap splits off the text before it; the last piece follows the final gap.
  for (const text::Regex::Match& gap : white_space().find_all(matched)) {
    keep(matched.substr(pos, gap.start - pos));
    pos = gap.start + gap.len;
  }
  keep(matched.substr(pos));
  std::optional<Decimal> n = Decimal::parse(digits);
  if (!n) return std::nullopt;
  return Literal{text::Value{}.with_number(*n), text::AttrKind::Number};
}

}  // namespace

NumberExtractor::NumberExtractor() : RegexExtractor("NumberExtractor", pattern(), convert) {}

}  // namespace ravix::eval
