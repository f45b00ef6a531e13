#include "extract/number_extractor.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "decimal/decimal.h"
#include "text/ascii.h"

namespace ravix::extract {

namespace {

const text::Regex& white_space() {
  static const text::Regex re("\\s+");
  return re;
}

constexpr bool starts_number(char c) { return c == '.' || text::ascii_digit(c); }
bool word_char(char c) {
  return text::ascii_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}
// A grouping mark: a comma or a space within the line (never a line break).
bool groups(char c) { return c == ',' || c == ' ' || c == '\t'; }

// A run that holds digits but does not read as one number (a second point,
// more digits than the type holds, digits of another script) is an error:
// reading around it would answer with another number. A point alone is
// punctuation.
std::optional<Literal> number_or_error(const std::string& digits) {
  if (std::optional<Decimal> n = Decimal::parse(digits)) return Literal{model::Value{}.with_number(*n), model::AttrKind::Number};
  if (digits.find_first_not_of('.') == std::string::npos) return std::nullopt;
  return Literal{model::Value::error(ErrorKind::InvalidNumber), model::AttrKind::Number};
}

std::optional<Literal> convert(std::string_view matched) {
  // Most numbers on a line are a few plain digits: their value is the
  // integer itself, which is what parsing them gives, without the copy.
  if (!matched.empty() && matched.size() <= 18 &&
      std::all_of(matched.begin(), matched.end(), [](char c) { return text::ascii_digit(c); })) {
    uint64_t n = 0;
    for (char c : matched) n = n * 10 + static_cast<uint64_t>(c - '0');
    // Made where the caller keeps it: a literal built first and moved into
    // the optional would be copied twice more.
    std::optional<Literal> lit(std::in_place);
    lit->value.set_number(Decimal::from_uint(n));
    return lit;
  }
  std::string digits;
  if (text::is_ascii(matched)) {
    for (char c : matched)
      if (c != ',' && !text::ascii_space(c)) digits += c;
    return number_or_error(digits);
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
  return number_or_error(digits);
}

}  // namespace

// Either digits grouped by threes (1,234.5, 1 000 000: one to three digits
// not inside a word, then groups of exactly three after a comma or a space
// in the line, then the fraction), or a plain run of digits and points in
// which "_" between two digits groups them (123_456_789), as the number
// type's own parsing allows. A comma or space before anything else separates
// numbers: gcd(1071, 462) has two arguments, and a line break never glues
// numbers.
const text::Regex& number_pattern() {
  static const text::Regex re("(?:(?<![A-Za-z0-9_.])\\d{1,3}(?:[,\\h]\\d{3})+(?!\\d)[.\\d]*|[.\\d]+(?:(?<=\\d)_\\d[.\\d]*)*)");
  return re;
}

namespace {

// The end of the grouped form starting at `i`, or nothing.
std::optional<size_t> grouped_end(std::string_view text, size_t i) {
  if (i > 0 && word_char(text[i - 1])) return std::nullopt;
  size_t lead = 0;
  while (i + lead < text.size() && text::ascii_digit(text[i + lead])) ++lead;
  if (lead == 0 || lead > 3) return std::nullopt;
  auto group_at = [&](size_t at) {
    if (at + 4 > text.size() || !groups(text[at])) return false;
    for (size_t k = 1; k <= 3; ++k)
      if (!text::ascii_digit(text[at + k])) return false;
    return true;
  };
  size_t end = i + lead;
  size_t count = 0;
  while (group_at(end)) {
    end += 4;
    ++count;
  }
  // No digit may follow the last group: drop it when one does (the group
  // before it is followed by its mark).
  if (end < text.size() && text::ascii_digit(text[end])) {
    if (count < 2) return std::nullopt;
    return end - 4;
  }
  if (count == 0) return std::nullopt;
  while (end < text.size() && starts_number(text[end])) ++end;
  return end;
}

}  // namespace

void find_numbers_ascii(std::string_view text, std::vector<std::pair<size_t, size_t>>& out) {
  // Every line is read here: most of its bytes start no number, and one
  // look in a table passes over each.
  static constexpr std::array<bool, 256> kStarts = [] {
    std::array<bool, 256> t{};
    for (size_t b = 0; b < 256; ++b) t[b] = starts_number(static_cast<char>(b));
    return t;
  }();
  size_t i = 0;
  while (i < text.size()) {
    if (!kStarts[static_cast<unsigned char>(text[i])]) {
      ++i;
      continue;
    }
    size_t end = i;
    if (const std::optional<size_t> grouped = grouped_end(text, i)) {
      end = *grouped;
    } else {
      while (end < text.size()) {
        if (starts_number(text[end])) {
          ++end;
        } else if (text[end] == '_' && text::ascii_digit(text[end - 1]) && end + 1 < text.size() &&
                   text::ascii_digit(text[end + 1])) {
          end += 2;
        } else {
          break;
        }
      }
    }
    out.emplace_back(i, end - i);
    i = end;
  }
}

NumberExtractor::NumberExtractor()
    : RegexExtractor("NumberExtractor", number_pattern, convert, nullptr, find_numbers_ascii) {}

}  // namespace ravix::extract
