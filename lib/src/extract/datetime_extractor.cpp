#include "extract/datetime_extractor.h"

#include <string>

#include "date/naive_parse.h"
#include "model/extraction_priority.h"
#include "tz/machine_zone.h"

namespace ravix::extract {

namespace {

const text::Regex& pattern() {
  static const text::Regex re("(\\d{4}-\\d{2}-\\d{2} )?\\d{2}:\\d{2}(:\\d{2})?");
  return re;
}

std::optional<model::NaiveDateTime> read(std::string_view matched) {
  // Both formats start with a date, which a time alone ("14:30") lacks.
  if (matched.find('-') != std::string_view::npos)
    for (const char* format : {date::kWithSeconds, date::kWithoutSeconds})
      if (auto t = date::parse_naive(matched, format)) return t;
  // A time alone is today's. Conversions of the literal extractors are plain
  // functions, hence the process-wide catalogue.
  const auto today = ::date::floor<::date::days>(tz::local_now(tz::ZoneCatalog::system()));
  const std::string dated = ::date::format("%Y-%m-%d ", today) + std::string(matched);
  for (const char* format : {date::kWithoutSeconds, date::kWithSeconds})
    if (auto t = date::parse_naive(dated, format)) return t;
  return std::nullopt;
}

std::optional<extract::Literal> convert(std::string_view matched) {
  auto t = read(matched);
  if (!t) return std::nullopt;
  model::Value v = model::Value{}.with_datetime(model::DateTime{*t, std::nullopt}).with_priority(model::priority::kDateTime);
  return extract::Literal{std::move(v), model::AttrKind::Number};
}

}  // namespace

DatetimeExtractor::DatetimeExtractor() : RegexExtractor("DatetimeExtractor", pattern(), convert,
                     [](std::string_view line) { return extract::holds_digits_around(line, ':', 2, 2); }) {}

}  // namespace ravix::extract
