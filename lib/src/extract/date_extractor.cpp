#include "extract/date_extractor.h"

#include <string>

#include "date/naive_parse.h"
#include "model/extraction_priority.h"

namespace ravix::extract {

namespace {

const text::Regex& pattern() {
  // The year is every digit before the "-": 12345-06-07 is no date of the
  // year 2345.
  static const text::Regex re("(?<!\\d)\\d{4,}-\\d{2}-\\d{2}");
  return re;
}

std::optional<extract::Literal> convert(std::string_view matched) {
  // An impossible date (2023-02-29) is written as a date all the same: read
  // as numbers and minus signs it would give a confident wrong answer.
  auto t = date::parse_naive(std::string(matched) + " 00:00:00", date::kWithSeconds);
  if (!t) return extract::Literal{model::Value::error(ErrorKind::InvalidDate), model::AttrKind::Number, model::priority::kDate};
  model::Value v = model::Value{}.with_datetime(model::DateTime{*t, std::nullopt});
  return extract::Literal{std::move(v), model::AttrKind::Number, model::priority::kDate};
}

}  // namespace

DateExtractor::DateExtractor() : RegexExtractor("DateExtractor", pattern, convert,
                     [](std::string_view line) { return extract::holds_digits_around(line, '-', 4, 2); }) {
  needs_any_of("-");
}

}  // namespace ravix::extract
