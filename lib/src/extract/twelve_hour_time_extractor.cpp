#include "extract/twelve_hour_time_extractor.h"

#include "date/twelve_hour_time.h"
#include "model/extraction_priority.h"
#include "tz/machine_zone.h"

namespace ravix::extract {

namespace {

const text::Regex& pattern() {
  static const text::Regex re(date::twelve_hour_time_pattern());
  return re;
}

std::optional<extract::Literal> convert(std::string_view matched) {
  const std::optional<std::chrono::minutes> time = date::read_twelve_hour_time(matched);
  model::Value v = model::Value::error(ErrorKind::InvalidDate);
  if (time) {
    // A time alone is today's; the literal extractors' conversions are plain
    // functions, hence the process-wide catalogue.
    const auto today = ::date::floor<::date::days>(tz::local_now(tz::ZoneCatalog::system()));
    v = model::Value{}.with_datetime(model::DateTime{today + *time, std::nullopt, true});
  }
  return extract::Literal{std::move(v).with_priority(model::priority::kTwelveHourTime), model::AttrKind::Number};
}

// Every form is "noon" or "midnight", or ends in "am" or "pm" (either case,
// or with points) right after a digit or a digit and a space: "5 apples"
// and "in miles" are not searched.
bool holds_half_of_day(std::string_view line) {
  if (line.find("oon") != std::string_view::npos || line.find("idnight") != std::string_view::npos) return true;
  // The minutes may be digits of another script: any byte past ASCII counts.
  const auto digit = [&](size_t i) {
    const auto c = static_cast<unsigned char>(line[i]);
    return (c >= '0' && c <= '9') || c >= 0x80;
  };
  for (size_t at = line.find_first_of("apAP"); at != std::string_view::npos; at = line.find_first_of("apAP", at + 1)) {
    const std::string_view half = line.substr(at);
    const bool word = half.starts_with("am") || half.starts_with("pm") || half.starts_with("AM") ||
                      half.starts_with("PM") || half.starts_with("a.m.") || half.starts_with("p.m.");
    if (!word || at == 0) continue;
    if (digit(at - 1) || (line[at - 1] == ' ' && at >= 2 && digit(at - 2))) return true;
  }
  return false;
}

}  // namespace

TwelveHourTimeExtractor::TwelveHourTimeExtractor()
    : RegexExtractor("TwelveHourTimeExtractor", pattern(), convert, holds_half_of_day) {}

}  // namespace ravix::extract
