#include "extract/number_extractor.h"

#include "decimal/decimal.h"
#include "text/ascii.h"

namespace ravix::extract {

namespace {

const text::Regex& white_space() {
  static const text::Regex re("\\s+");
  return re;
}

bool starts_number(char c) { return c == '.' || text::ascii_digit(c); }
bool continues_number(char c) { return c == '.' || c == ',' || text::ascii_digit(c); }

std::optional<Literal> convert(std::string_view matched) {
  std::string digits;
  if (text::is_ascii(matched)) {
    for (char c : matched)
      if (c != ',' && !text::ascii_space(c)) digits += c;
    std::optional<Decimal> n = Decimal::parse(digits);
    if (!n) return std::nullopt;
    return Literal{model::Value{}.with_number(*n), model::AttrKind::Number};
  }
  size_t pos = 0;
  auto keep = [&](std::string_view piece) {
    for (char c : piece)
      if (c != ',') digits += c;
  };
  for (const text::Regex::Match& gap : white_space().find_all(matched)) {
    keep(matched.substr(pos, gap.start - pos));
    pos = gap.start + gap.len;
  }
  keep(matched.substr(pos));
  std::optional<Decimal> n = Decimal::parse(digits);
  if (!n) return std::nullopt;
  return Literal{model::Value{}.with_number(*n), model::AttrKind::Number};
}

}  // namespace

const text::Regex& number_pattern() {
  static const text::Regex re("[.\\d](?:\\s*[.,\\d])*");
  return re;
}

// A point or digit, then as many more points, commas and digits as follow,
// each after any white space: white space not followed by one of them ends
// the number before it.
void find_numbers_ascii(std::string_view text, std::vector<std::pair<size_t, size_t>>& out) {
  size_t i = 0;
  while (i < text.size()) {
    if (!starts_number(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    size_t end = i + 1;
    for (;;) {
      size_t j = end;
      while (j < text.size() && text::ascii_space(text[j])) ++j;
      if (j == text.size() || !continues_number(text[j])) break;
      end = j + 1;
    }
    out.emplace_back(start, end - start);
    i = end;
  }
}

NumberExtractor::NumberExtractor()
    : RegexExtractor("NumberExtractor", number_pattern(), convert, nullptr, find_numbers_ascii) {}

}  // namespace ravix::extract
