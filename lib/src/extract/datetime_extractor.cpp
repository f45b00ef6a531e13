#include "extract/datetime_extractor.h"

#include <string>

#include <date/date.h>

#include "date/naive_parse.h"
#include "model/extraction_priority.h"
#include "pipeline/clock.h"

namespace ravix::extract {

namespace {

const text::Regex& pattern() {
  // One or two digits of the hour ("9:00"), but no part of a longer run of
  // digits or colons. The ISO 8601 form joins date and time with "T" and
  // may end in its offset ("Z", "+05:30"); a "Z" may end any time.
  static const text::Regex re(
      "(?<![\\d:])(?:\\d{4,}-\\d{2}-\\d{2}T\\d{2}:\\d{2}(?::\\d{2})?(?:Z|[+-]\\d{2}:?\\d{2})?"
      "|(?:\\d{4,}-\\d{2}-\\d{2} )?\\d{1,2}:\\d{2}(?::\\d{2})?Z?)(?![\\d:])");
  return re;
}

std::optional<model::NaiveDateTime> read(std::string_view matched, const pipeline::EvalContext& ctx) {
  // Both formats start with a date, which a time alone ("14:30") lacks.
  if (matched.find('-') != std::string_view::npos) {
    for (const char* format : {date::kWithSeconds, date::kWithoutSeconds})
      if (auto t = date::parse_naive(matched, format)) return t;
    return std::nullopt;
  }
  // The formats read two-digit hours the fast way.
  std::string padded;
  if (matched[1] == ':') padded.push_back('0');
  padded.append(matched);
  matched = padded;
  // A time alone is today's.
  const auto today = ::date::floor<::date::days>(pipeline::local_now(ctx));
  const std::string dated = ::date::format("%Y-%m-%d ", today) + std::string(matched);
  for (const char* format : {date::kWithoutSeconds, date::kWithSeconds})
    if (auto t = date::parse_naive(dated, format)) return t;
  return std::nullopt;
}

// The zone an ISO 8601 ending names ("Z" is UTC, "+0530" is "+05:30"), cut
// off `matched`; nothing when there is none.
std::optional<model::Name> cut_offset(std::string_view& matched) {
  if (matched.ends_with('Z')) {
    matched.remove_suffix(1);
    return model::Name("UTC");
  }
  const size_t t = matched.find('T');
  if (t == std::string_view::npos) return std::nullopt;
  const size_t sign = matched.find_first_of("+-", t);
  if (sign == std::string_view::npos) return std::nullopt;
  const std::string_view written = matched.substr(sign);
  matched = matched.substr(0, sign);
  if (written.size() == 6) return model::Name(written);
  // Appended piece by piece: GCC 12 misreads an insert as an overlapping copy.
  std::string offset(written.substr(0, 3));
  offset += ':';
  offset += written.substr(3);
  return model::Name(offset);
}

std::optional<extract::Literal> convert(std::string_view matched, const pipeline::EvalContext& ctx) {
  const std::optional<model::Name> zone = cut_offset(matched);
  std::string spaced;
  if (const size_t t = matched.find('T'); t != std::string_view::npos) {
    spaced = matched;
    spaced[t] = ' ';
    matched = spaced;
  }
  // A time or date that does not exist (25:00, 2024-02-30 10:00) is
  // written as one all the same: read as numbers it would give a confident
  // wrong answer.
  auto t = read(matched, ctx);
  if (!t) return extract::Literal{model::Value::error(ErrorKind::InvalidDate), model::AttrKind::Number, model::priority::kDateTime};
  model::Value v = model::Value{}.with_datetime(model::DateTime{*t, zone, true});
  return extract::Literal{std::move(v), model::AttrKind::Number, model::priority::kDateTime};
}

}  // namespace

DatetimeExtractor::DatetimeExtractor() : RegexExtractor("DatetimeExtractor", pattern, convert,
                     [](std::string_view line) { return extract::holds_digits_around(line, ':', 1, 2); }) {
  needs_any_of(":");
}

}  // namespace ravix::extract
