#pragma once
// Reads the date-time an answer prints ("2024-03-15 09:30:00"). The date
// library's own parser is not used: inlined into a test, GCC 12 takes a
// field it fills for one that may be read uninitialised (-Wmaybe-uninitialized).

#include <date/date.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace ravix::testing {

// Nothing unless `text` begins with a valid "YYYY-MM-DD HH:MM:SS".
inline std::optional<::date::local_seconds> read_printed_time(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 || used != 19)
    return std::nullopt;
  const ::date::year_month_day day{::date::year{y}, ::date::month{static_cast<unsigned>(mo)},
                                   ::date::day{static_cast<unsigned>(d)}};
  if (!day.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return ::date::local_days{day} + std::chrono::hours{h} + std::chrono::minutes{mi} + std::chrono::seconds{s};
}

}  // namespace ravix::testing
