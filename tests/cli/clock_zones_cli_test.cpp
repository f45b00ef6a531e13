// Clock times as people write them, end to end: zone abbreviations as fixed
// offsets, noon and midnight, durations written with letters, ISO 8601
// date-times with their offsets, and Unix time both ways.

#include <gtest/gtest.h>

#include <chrono>

#include <date/date.h>

#include "support/cli_table.h"

namespace ravix::testing {
namespace {

using Env = std::map<std::string, std::string>;

TEST(ClockZonesCliTest, AbbreviationsAreFixedOffsets) {
  const CliCase cases[] = {
      // The offset written, whatever the season: EST in July is still UTC-5.
      {"2024-07-01 12:00 EST in UTC", "2024-07-01 17:00:00"},
      {"2024-07-01 12:00 CET in UTC", "2024-07-01 11:00:00"},
      {"2024-07-01 12:00 PDT in EDT", "2024-07-01 15:00:00"},
      {"2024-01-01 09:00 ACST in AWST", "2024-01-01 07:30:00"},
      {"2024-01-01 12:00 GMT in BST", "2024-01-01 13:00:00"},
      {"2024-01-01 12:00 NZST in CST", "2023-12-31 18:00:00"},
      {"2024-01-01 12:00 UTC in IST", "2024-01-01 17:30:00"},  // India, not Ireland
      {"2024-01-01 12:00 AKST in HST", "2024-01-01 11:00:00"},
      {"2024-01-01 12:00 MSK in JST", "2024-01-01 18:00:00"},
  };
  expect_printed(cases, {{"TZ", "America/New_York"}});
}

TEST(ClockZonesCliTest, Iso8601DateTimes) {
  const CliCase cases[] = {
      {"2025-01-01T12:00:00Z in Asia/Kolkata", "2025-01-01 17:30:00"},
      {"2025-01-01T12:00:00+05:30 in UTC", "2025-01-01 06:30:00"},
      {"2025-01-01T12:00-0800 in UTC", "2025-01-01 20:00:00"},
      {"2025-01-01T12:00:00Z", "2025-01-01 12:00:00"},
      {"2025-01-01T00:00:00Z", "2025-01-01 00:00:00"},  // a time, even at midnight
      {"2025-01-01T12:00:00+25:00 in UTC", "error"},    // no such offset
  };
  expect_printed(cases, {{"TZ", "America/New_York"}});
}

TEST(ClockZonesCliTest, UnixTime) {
  const CliCase cases[] = {
      {"@1700000000", "2023-11-14 22:13:20"},
      {"1700000000 as date", "2023-11-14 22:13:20"},
      {"1700000000 in date", "2023-11-14 22:13:20"},
      {"1700000000 to date", "2023-11-14 22:13:20"},
      {"@1700000000 in Asia/Tokyo", "2023-11-15 07:13:20"},
      {"@0", "1970-01-01 00:00:00"},
      {"@-1", "1969-12-31 23:59:59"},
      {"2023-11-14 22:13:20 UTC in unix", "1700000000"},
      {"2024-03-15 14:30 UTC to epoch", "1710513000"},
      {"2025-01-01T00:00:00Z as timestamp", "1735689600"},
      // Read in the machine's zone, as any conversion reads it.
      {"2024-01-01 in unix", "1704085200"},
      {"@1700000000 + 1 day", "2023-11-15 22:13:20"},
      {"1e15 as date", "error"},   // beyond the calendar
      {"5 km as date", "error"},   // a length names no instant
  };
  expect_printed(cases, {{"TZ", "America/New_York"}});
}

TEST(ClockZonesCliTest, DurationsWrittenWithLetters) {
  const CliCase cases[] = {
      {"11h 45m + 2h 30m", "855 min"},
      {"11h 45m + 2h 30m in h", "14.25 h"},
      {"1h30", "90 min"},
      {"1h30m", "90 min"},
      {"2h 30m 10s", "9010 s"},
      {"2024-01-01 07:45 + 3h 20m", "2024-01-01 11:05:00"},
      {"5 km 3", "3 km"},  // only hours take minutes after them
      {"3 m 5 h", "error"},
  };
  expect_printed(cases);
}

// Times of day are today's: the answer is compared with today's date before
// the run and, should the run cross midnight, after it.
TEST(ClockZonesCliTest, TimesOfDayInOtherZones) {
  struct Case {
    const char* expression;
    int days;  // after today in UTC, the machine's zone here
    const char* time;
  };
  const Case cases[] = {
      {"8pm EST to IST", 1, "06:30:00"},
      {"noon PST in CET", 0, "21:00:00"},
      // Lands on midnight and keeps its time (it printed the date alone).
      {"3pm UTC in Tokyo", 1, "00:00:00"},
      {"noon", 0, "12:00:00"},
      {"midnight", 0, "00:00:00"},
      {"Noon UTC in JST", 0, "21:00:00"},
      {"12:00Z in IST", 0, "17:30:00"},
      {"7:45pm + 3h 20m", 0, "23:05:00"},
  };
  const Env env = {{"TZ", "UTC"}};
  auto expected = [](const Case& c) {
    const auto today = ::date::floor<::date::days>(std::chrono::system_clock::now());
    return ::date::format("%Y-%m-%d ", today + ::date::days{c.days}) + c.time;
  };
  for (const Case& c : cases) {
    const std::string before = expected(c);
    const std::string answer = calc(c.expression, env);
    if (answer == before) continue;
    EXPECT_EQ(answer, expected(c)) << c.expression << " (or " << before << ")";
  }
}

}  // namespace
}  // namespace ravix::testing
