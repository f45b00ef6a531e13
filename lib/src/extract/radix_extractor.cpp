#include "extract/radix_extractor.h"

#include "decimal/decimal.h"
#include "model/extraction_priority.h"
#include "model/repr.h"
#include "text/ascii.h"
#include "text/line_bytes.h"

namespace ravix::extract {

const text::Regex& radix_pattern() {
  static const text::Regex re(
      "(?<![A-Za-z0-9_.])(?:0[xX][0-9a-fA-F]+(?:_[0-9a-fA-F]+)*"
      "|[0-9]*0(?:[oO][0-7]+(?:_[0-7]+)*|[bB][01]+(?:_[01]+)*))");
  return re;
}

namespace {

struct Radix {
  unsigned base;
  model::Repr repr;
};

std::optional<Radix> radix_of(char letter) {
  switch (letter) {
    case 'x': case 'X': return Radix{16, model::Repr::Hex};
    case 'o': case 'O': return Radix{8, model::Repr::Octal};
    case 'b': case 'B': return Radix{2, model::Repr::Binary};
    default: return std::nullopt;
  }
}

bool digit_of(char c, unsigned base) {
  if (base == 16) return text::ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  return c >= '0' && c < static_cast<char>('0' + base);
}

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool word_char(char c) { return ascii_letter(c) || text::ascii_digit(c) || c == '_' || c == '.'; }

// The end of the digits of `base` from `i`, "_" allowed between two of
// them; `i` itself when no digit is there.
size_t digits_end(std::string_view text, size_t i, unsigned base) {
  size_t end = i;
  while (end < text.size() && digit_of(text[end], base)) ++end;
  if (end == i) return i;
  while (end + 1 < text.size() && text[end] == '_' && digit_of(text[end + 1], base)) {
    end += 2;
    while (end < text.size() && digit_of(text[end], base)) ++end;
  }
  return end;
}

// The end of a literal that starts at `i`, or `i` when none does.
size_t literal_end(std::string_view text, size_t i) {
  // Decimal digits before the "0" of the prefix: a glued octal or binary one.
  size_t zero = i;
  while (zero < text.size() && text::ascii_digit(text[zero])) ++zero;
  // Every digit of the run may be the prefix's "0"; the pattern backtracks to
  // the last one that is followed by a prefix letter and a digit.
  for (size_t at = zero; at > i; --at) {
    const size_t z = at - 1;
    if (text[z] != '0' || z + 1 >= text.size()) continue;
    const std::optional<Radix> r = radix_of(text[z + 1]);
    if (!r || (r->base == 16 && z != i)) continue;
    const size_t end = digits_end(text, z + 2, r->base);
    if (end > z + 2) return end;
  }
  return i;
}

// A prefix glued to digits before it, or a literal beyond the number type,
// is an error: reading a piece of it would answer with another number.
std::optional<Literal> convert(std::string_view matched) {
  size_t letter = 0;
  while (letter < matched.size() && text::ascii_digit(matched[letter])) ++letter;
  const std::optional<Radix> r = letter < matched.size() ? radix_of(matched[letter]) : std::nullopt;
  model::Value v = model::Value::error(ErrorKind::InvalidNumber);
  if (r && letter == 1) {
    std::string digits;
    for (char c : matched.substr(2))
      if (c != '_') digits += c;
    if (std::optional<Decimal> n = Decimal::parse_radix(digits, r->base))
      v = model::Value{}.with_number(*n).with_repr(r->repr);
  }
  return Literal{std::move(v).as_spelled(), model::AttrKind::Number, model::priority::kRadix};
}

// A '0' followed by a prefix letter somewhere: most lines hold none.
bool may_hold_literal(std::string_view line) {
  // No prefix letter anywhere in the line's summary: no '0' needs a look.
  static constexpr text::ByteBits kPrefixLetters = text::ByteBits::of("xXoObB");
  if (!text::line_bytes(line).bytes.meets(kPrefixLetters)) return false;
  for (size_t at = line.find('0'); at != std::string_view::npos && at + 1 < line.size(); at = line.find('0', at + 1))
    if (radix_of(line[at + 1])) return true;
  return false;
}

}  // namespace

void find_radix_literals(std::string_view text, std::vector<std::pair<size_t, size_t>>& out) {
  size_t i = 0;
  while (i < text.size()) {
    if (!text::ascii_digit(text[i]) || (i > 0 && word_char(text[i - 1]))) {
      ++i;
      continue;
    }
    const size_t end = literal_end(text, i);
    if (end > i) {
      out.emplace_back(i, end - i);
      i = end;
    } else {
      ++i;
    }
  }
}

RadixExtractor::RadixExtractor()
    : RegexExtractor("RadixExtractor", radix_pattern, convert, may_hold_literal, find_radix_literals) {
  needs_any_of("0");
}

}  // namespace ravix::extract
