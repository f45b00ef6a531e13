/*
 * Finds twelve-hour times of day and turns a matched text into minutes since midnight. The regular
 * expression locates candidates, and read_twelve_hour_time reads the match again by hand. It
 * checks the hour range and the minutes before applying the am/pm half; the words noon and
 * midnight are handled first.
 */
#include "date/twelve_hour_time.h"

#include <cctype>

namespace ravix::date {

const std::string& twelve_hour_time_pattern() {
  static const std::string pattern =
      "(?<![\\w.:])(?:(?:1[0-2]|0?[1-9])(?::\\d{2})?\\x20?(?:am|pm|AM|PM|a\\.m\\.|p\\.m\\.)|[Nn]oon|[Mm]idnight)(?![\\w])";
  return pattern;
}

std::optional<std::chrono::minutes> read_twelve_hour_time(std::string_view text) {
  if (text == "noon" || text == "Noon") return std::chrono::hours{12};
  if (text == "midnight" || text == "Midnight") return std::chrono::minutes{0};
  int hour = 0, minute = 0;
  size_t at = 0;
  // Reads a run of digits into `into` and advances `at`; succeeds only for one or two digits, so
  // "123pm" gives nothing.
  auto digits = [&](int& into) {
    const size_t from = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) into = into * 10 + (text[at++] - '0');
    return at > from && at - from <= 2;
  };
  if (!digits(hour) || hour < 1 || hour > 12) return std::nullopt;
  if (at < text.size() && text[at] == ':') {
    ++at;
    if (!digits(minute) || minute > 59) return std::nullopt;
  }
  while (at < text.size() && text[at] == ' ') ++at;
  if (at == text.size()) return std::nullopt;
  // Only the first letter after the blanks decides the half, so "a.m.", "AM" and "am" read alike.
  const char half = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
  if (half != 'a' && half != 'p') return std::nullopt;
  // 12 am is the first hour of the day, 12 pm the first after noon.
  const int hours = hour % 12 + (half == 'p' ? 12 : 0);
  return std::chrono::hours{hours} + std::chrono::minutes{minute};
}

}  // namespace ravix::date
