/*
 * Reads one-character fractions, alone or after a whole number, into decimal values.
 * may_hold_fraction screens each line for the fractions' UTF-8 bytes before the pattern runs.
 * convert splits a match into leading ASCII digits, optional spaces and one fraction character
 * looked up in the table, then adds that fraction's quotient to the whole part.
 */
#include "extract/vulgar_fraction_extractor.h"

#include "decimal/decimal.h"
#include "model/extraction_priority.h"
#include "text/ascii.h"

namespace ravix::extract {

namespace {

struct Fraction {
  std::string_view text;
  int num, den;
};

// Each entry's text is the character's UTF-8 encoding, compared by convert against everything
// after the whole part and its spaces.
constexpr Fraction kFractions[] = {
    {"\u00BD", 1, 2}, {"\u2153", 1, 3}, {"\u2154", 2, 3}, {"\u00BC", 1, 4}, {"\u00BE", 3, 4},
    {"\u2155", 1, 5}, {"\u2156", 2, 5}, {"\u2157", 3, 5}, {"\u2158", 4, 5}, {"\u2159", 1, 6},
    {"\u215A", 5, 6}, {"\u215B", 1, 8}, {"\u215C", 3, 8}, {"\u215D", 5, 8}, {"\u215E", 7, 8},
};

std::optional<Literal> convert(std::string_view matched) {
  size_t i = 0;
  while (i < matched.size() && text::ascii_digit(matched[i])) ++i;
  // With no leading digits the whole part stays 0, so "½" alone is 0.5, while "1 ½" gives 1 + 1/2
  // = 1.5.
  Decimal whole = Decimal::from_int(0);
  if (i > 0) {
    std::optional<Decimal> w = Decimal::parse(matched.substr(0, i));
    if (!w) return Literal{model::Value::error(ErrorKind::InvalidNumber), model::AttrKind::Number};
    whole = *w;
  }
  while (i < matched.size() && text::ascii_space(matched[i])) ++i;
  for (const Fraction& f : kFractions) {
    if (matched.substr(i) != f.text) continue;
    std::optional<Decimal> part = Decimal::from_int(f.num).div(Decimal::from_int(f.den));
    std::optional<Decimal> sum = part ? whole.add(*part) : std::nullopt;
    if (!sum) return Literal{model::Value::error(ErrorKind::InvalidNumber), model::AttrKind::Number};
    return Literal{model::Value{}.with_number(*sum).as_spelled(), model::AttrKind::Number, model::priority::kVulgarFraction};
  }
  return std::nullopt;
}

// ¼ ½ ¾ are U+00BC to U+00BE; ⅓ to ⅞ are U+2153 to U+215E (E2 85 93 to 9E).
bool may_hold_fraction(std::string_view line) {
  // The loop stops one byte before the end, and the three-byte form also checks that a third byte
  // exists, so no read passes the line.
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const auto a = static_cast<unsigned char>(line[i]), b = static_cast<unsigned char>(line[i + 1]);
    if (a == 0xC2 && b >= 0xBC && b <= 0xBE) return true;
    if (a == 0xE2 && b == 0x85 && i + 2 < line.size()) {
      const auto c = static_cast<unsigned char>(line[i + 2]);
      if (c >= 0x93 && c <= 0x9E) return true;
    }
  }
  return false;
}

}  // namespace

const text::Regex& vulgar_fraction_pattern() {
  static const text::Regex re("(?:(?<![0-9A-Za-z_.,])[0-9]+[ \\t]?)?[\u00BC-\u00BE\u2153-\u215E]");
  return re;
}

VulgarFractionExtractor::VulgarFractionExtractor()
    : RegexExtractor("VulgarFractionExtractor", vulgar_fraction_pattern, convert, may_hold_fraction) {
  // Lines holding neither lead byte C2 nor E2 are skipped before the screen runs.
  needs_any_of("\xC2\xE2");
}

}  // namespace ravix::extract
