#include "date/naive_parse.h"

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

namespace ravix::date {

namespace {

// Two ASCII digits at `at`, or -1.
int two_digits(std::string_view s, size_t at) {
  const char a = s[at], b = s[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

// "YYYY-MM-DD HH:MM[:SS]" in ASCII digits with every field in its everyday
// range: what the two formats the literal extractors use read, found
// without a stream (which costs several thousand instructions a date).
// The year is every digit before the first "-", so that 12345-06-07 is the
// year 12345 and not 2345 (the date library reads four digits at most); a
// year past what the calendar holds (32767) is no date. Nothing for any
// other text, which then goes to the date library: it alone decides the
// unusual cases (a 60th second, other widths, other digits).
std::optional<model::NaiveDateTime> read_plain(std::string_view s, bool seconds) {
  const size_t dash = s.find('-');
  if (dash < 4 || dash == std::string_view::npos) return std::nullopt;
  int64_t year = 0;
  for (size_t i = 0; i < dash; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    year = year * 10 + (s[i] - '0');
    if (year > static_cast<int>(::date::year::max())) return std::nullopt;
  }
  s.remove_prefix(dash - 4);  // the fields after the year sit where a four-digit year leaves them
  if (s.size() != (seconds ? 19u : 16u) || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' ||
      (seconds && s[16] != ':'))
    return std::nullopt;
  const int mo = two_digits(s, 5), d = two_digits(s, 8), h = two_digits(s, 11), mi = two_digits(s, 14),
            sec = seconds ? two_digits(s, 17) : 0;
  if (mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59)
    return std::nullopt;
  const ::date::year_month_day ymd{::date::year{static_cast<int>(year)}, ::date::month{static_cast<unsigned>(mo)},
                                   ::date::day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return std::nullopt;
  // Microseconds first: days plus minutes would be counted in minutes, whose
  // type holds only 29 bits where `long` is 32 bits (WebAssembly).
  return model::NaiveDateTime{::date::local_days{ymd}} + std::chrono::hours{h} + std::chrono::minutes{mi} +
         std::chrono::seconds{sec};
}

}  // namespace

std::optional<model::NaiveDateTime> parse_naive(std::string_view text, const char* format) {
  const bool seconds = std::strcmp(format, kWithSeconds) == 0;
  if (seconds || std::strcmp(format, kWithoutSeconds) == 0) {
    if (auto t = read_plain(text, seconds)) return t;
    // A year of more than four digits is read here or not at all: the date
    // library would take its first four digits alone.
    const size_t dash = text.find('-');
    if (dash != std::string_view::npos && dash > 4) return std::nullopt;
  }
  std::istringstream in{std::string(text)};
  ::date::local_seconds t;
  in >> ::date::parse(format, t);
  // A format that matches only a prefix leaves the rest unread.
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return model::NaiveDateTime{t};
}

}  // namespace ravix::date
