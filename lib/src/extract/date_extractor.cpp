#include "extract/date_extractor.h"

#include <string>

#include "date/naive_parse.h"
#include "model/extraction_priority.h"
#include "text/ascii.h"

namespace ravix::extract {

const text::Regex& date_pattern() {
  // The year is every digit before the "-": 12345-06-07 is no date of the
  // year 2345.
  static const text::Regex re("(?<!\\d)\\d{4,}-\\d{2}-\\d{2}");
  return re;
}

void find_dates_ascii(std::string_view text, std::vector<std::pair<size_t, size_t>>& out) {
  const auto digits = [&](size_t at, size_t count) {
    if (at + count > text.size()) return false;
    for (size_t i = at; i < at + count; ++i)
      if (!text::ascii_digit(text[i])) return false;
    return true;
  };
  size_t i = 0;
  while (i < text.size()) {
    if (!text::ascii_digit(text[i])) {
      ++i;
      continue;
    }
    // A run of digits: only its start has no digit before it, and no
    // shorter year ends in a "-".
    size_t end = i;
    while (end < text.size() && text::ascii_digit(text[end])) ++end;
    const bool after_digit = i > 0 && text::ascii_digit(text[i - 1]);  // right after a date's day
    if (!after_digit && end - i >= 4 && end + 6 <= text.size() && text[end] == '-' && digits(end + 1, 2) && text[end + 3] == '-' &&
        digits(end + 4, 2)) {
      out.emplace_back(i, end + 6 - i);
      i = end + 6;
    } else {
      i = end;
    }
  }
}

namespace {

std::optional<extract::Literal> convert(std::string_view matched) {
  // An impossible date (2023-02-29) is written as a date all the same: read
  // as numbers and minus signs it would give a confident wrong answer.
  // Written into one buffer per thread: a date and its time are longer than
  // a string holds without an allocation.
  thread_local std::string midnight;
  midnight.assign(matched);
  midnight += " 00:00:00";
  auto t = date::parse_naive(midnight, date::kWithSeconds);
  if (!t) return extract::Literal{model::Value::error(ErrorKind::InvalidDate), model::AttrKind::Number, model::priority::kDate};
  model::Value v = model::Value{}.with_datetime(model::DateTime{*t, std::nullopt});
  return extract::Literal{std::move(v), model::AttrKind::Number, model::priority::kDate};
}

}  // namespace

DateExtractor::DateExtractor() : RegexExtractor("DateExtractor", date_pattern, convert,
                     [](std::string_view line) { return extract::holds_digits_around(line, '-', 4, 2); },
                     find_dates_ascii) {
  needs_any_of("-");
}

}  // namespace ravix::extract
