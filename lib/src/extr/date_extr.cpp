/*
 * Builds a regex extractor for dates written as four digits, two and two joined by '-': each match
 * is parsed as that day's midnight, and an impossible date yields no literal.
 */
#include "extr/date_extr.h"

#include <string>

#include "date/naive_parse.h"

namespace ravix::extr {

namespace {

const text::Regex& pattern() {
  static const text::Regex re("\\d{4}-\\d{2}-\\d{2}");
  return re;
}

std::optional<eval::Literal> convert(std::string_view matched) {
  // An impossible date (2023-02-29) is no date: its digits stay numbers.
  auto t = date::parse_naive(std::string(matched) + " 00:00:00", date::kWithSeconds);
  if (!t) return std::nullopt;
  // The datetime carries no zone, and its value takes the extractor's own priority.
  text::Value v = text::Value{}.with_datetime(text::DateTime{*t, std::nullopt}).with_priority(DateExtractor::kPriority);
  return eval::Literal{std::move(v), text::AttrKind::Number};
}

}  // namespace

DateExtractor::DateExtractor() : RegexExtractor("DateExtractor", pattern(), convert,
                     [](std::string_view line) { return eval::holds_digits_around(line, '-', 4, 2); }) {}

}  // namespace ravix::extr
