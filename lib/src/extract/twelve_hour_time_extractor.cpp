#include "extract/twelve_hour_time_extractor.h"

#include <date/date.h>

#include "date/twelve_hour_time.h"
#include "model/extraction_priority.h"
#include "pipeline/clock.h"

namespace ravix::extract {

namespace {

const text::Regex& pattern() {
  static const text::Regex re(date::twelve_hour_time_pattern());
  return re;
}

std::optional<extract::Literal> convert(std::string_view matched, const pipeline::EvalContext& ctx) {
  const std::optional<std::chrono::minutes> time = date::read_twelve_hour_time(matched);
  model::Value v = model::Value::error(ErrorKind::InvalidDate);
  if (time) {
    // A time alone is today's.
    const auto today = ::date::floor<::date::days>(pipeline::local_now(ctx));
    v = model::Value{}.with_datetime(model::DateTime{today + *time, std::nullopt, true});
  }
  return extract::Literal{std::move(v).with_priority(model::priority::kTwelveHourTime), model::AttrKind::Number};
}

// Every form ends in "am" or "pm" (either case, perhaps with points), or is
// "noon" or "midnight".
bool holds_half_of_day(std::string_view line) {
  return (line.find_first_of("mM") != std::string_view::npos && line.find_first_of("apAP") != std::string_view::npos) ||
         line.find("oon") != std::string_view::npos || line.find("idnight") != std::string_view::npos;
}

}  // namespace

TwelveHourTimeExtractor::TwelveHourTimeExtractor()
    : RegexExtractor("TwelveHourTimeExtractor", pattern, convert, holds_half_of_day) {}

}  // namespace ravix::extract
