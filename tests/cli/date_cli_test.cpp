#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include <date/date.h>

#include "support/printed_time.h"
#include "support/run_cli.h"

namespace ravix::testing {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using Env = std::map<std::string, std::string>;

const Env kUtc = {{"TZ", "UTC"}};
const Env kBerlin = {{"TZ", "Europe/Berlin"}};
const Env kNewYork = {{"TZ", "America/New_York"}};
const Env kBerlinWithColon = {{"TZ", ":Europe/Berlin"}};

::date::local_seconds local_now(seconds offset) {
  return ::date::local_seconds{
      std::chrono::floor<seconds>(std::chrono::system_clock::now()).time_since_epoch() + offset};
}

std::string day_text(::date::local_seconds t) { return ::date::format("%Y-%m-%d", ::date::floor<::date::days>(t)); }

// Runs the expression and compares it with what `expected` makes of the
// local time at a fixed UTC offset; should the clock cross into another
// second or day during the run, the answer may match the time after it.
void expect_clock(const std::string& expression, const Env& env, seconds offset,
                  const std::function<std::string(::date::local_seconds)>& expected) {
  const std::string before = expected(local_now(offset));
  const std::string printed = calc(expression, env);
  if (printed == before) return;
  EXPECT_EQ(printed, expected(local_now(offset))) << expression << " (or " << before << ")";
}

std::optional<::date::local_seconds> printed_time(const std::string& expression, const Env& env) {
  return read_printed_time(calc(expression, env));
}

// A printed date-time a few seconds (at most `slack`) after `from` + `delta`.
void expect_near(const std::string& expression, const Env& env, seconds offset, seconds delta, seconds slack = seconds{5}) {
  const ::date::local_seconds from = local_now(offset) + delta;
  std::optional<::date::local_seconds> t = printed_time(expression, env);
  ASSERT_TRUE(t) << expression;
  EXPECT_GE(*t, from) << expression;
  EXPECT_LE(*t, from + slack) << expression;
}

struct Case {
  const char* expression;
  const char* printed;
};

TEST(DateCliTest, WrittenDatesAndArithmetic) {
  const Case cases[] = {
      {"2024-02-29", "2024-02-29"},
      // No such day: an invalid date (it used to be read as numbers and minus
      // signs, 1992).
      {"2023-02-29", "error"},
      {"2024-03-15 14:30", "2024-03-15 14:30:00"},
      {"2024-03-15 14:30:05", "2024-03-15 14:30:05"},
      {"2024-03-01 - 1 day", "2024-02-29"},
      {"2024-03-01 + 36 hours", "2024-03-02 12:00:00"},
      {"2023-12-31 + 1 day", "2024-01-01"},
      // A calendar year (a fixed 365 days used to end on 2024-12-31).
      {"2024-01-01 + 1 year", "2025-01-01"},
      {"2024-03-15 14:30 + 90", "2024-03-15 14:31:30"},
      {"2024-03-15 14:30 - 1.5 s", "error"},
      {"2024-03-15 + 5 kg", "error"},  // a mass is no time to add to a date (was the date unchanged)
      {"2024-03-15 * 2", "error"},  // a value that nothing combines with the date is not dropped (was the date)
      // The days between two dates (the first date used to be the answer).
      {"2024-03-15 - 2024-01-01", "74 day"},
      {"1 + 2024-03-15", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(calc(c.expression, kUtc), c.printed) << c.expression;
}

// A year is every digit before the first "-", as far as the calendar goes
// (32767); beyond it a written date is an error, never a date made of its
// last four digits (12345-06-07 used to be 2345-06-07).
TEST(DateCliTest, YearsOfMoreThanFourDigitsAreReadAndPrintedWhole) {
  const Case cases[] = {
      {"12345-06-07", "12345-06-07"},
      {"9999-12-31 + 1 day", "10000-01-01"},
      {"10000-01-01 + 1 day", "10000-01-02"},
      {"12345-01-01 - 2345-01-01", "3652425 day"},  // 10,000 Gregorian years of 365.2425 days
      {"10000-01-01 - 9999-12-31", "1 day"},
      {"12345-06-07 10:30 + 1 hour", "12345-06-07 11:30:00"},
      {"32767-12-31", "32767-12-31"},
      {"2024-01-01 + 10000 years", "12024-01-01"},
      {"32768-01-01", "error"},
      {"123456-01-01", "error"},
      {"12345-02-30", "error"},
  };
  for (const Case& c : cases) EXPECT_EQ(calc(c.expression, kUtc), c.printed) << c.expression;
}

TEST(DateCliTest, TodayAndTheClock) {
  auto day = [](int days) {
    return [days](::date::local_seconds t) { return day_text(t + hours{24 * days}); };
  };
  auto clock_time = [](const char* time) {
    return [time](::date::local_seconds t) { return day_text(t) + " " + time; };
  };
  expect_clock("today", kUtc, seconds{0}, day(0));
  expect_clock("tomorrow", kUtc, seconds{0}, day(1));
  expect_clock("yesterday", kUtc, seconds{0}, day(-1));
  expect_clock("today + 1 day", kUtc, seconds{0}, day(1));
  expect_clock("today - 1 week", kUtc, seconds{0}, day(-7));
  // Calendar months and years, clamped to the month's end (they used to be
  // 30 and 365 days).
  auto calendar = [](int months) {
    return [months](::date::local_seconds t) {
      const ::date::year_month_day ymd{::date::floor<::date::days>(t)};
      const ::date::year_month target = ::date::year_month{ymd.year(), ymd.month()} + ::date::months{months};
      const ::date::day last = ::date::year_month_day_last{target.year(), ::date::month_day_last{target.month()}}.day();
      return day_text(::date::local_days{target / std::min(ymd.day(), last)});
    };
  };
  expect_clock("today + 1 month", kUtc, seconds{0}, calendar(1));
  expect_clock("today + 1 year", kUtc, seconds{0}, calendar(12));
  expect_clock("14:30", kUtc, seconds{0}, clock_time("14:30:00"));
  expect_clock("14:30:05", kUtc, seconds{0}, clock_time("14:30:05"));
  expect_near("now + 90", kUtc, seconds{0}, seconds{90});
  expect_near("now - 90 min", kUtc, seconds{0}, -minutes{90});
  // Not date arithmetic: the date-time is the line's value as it was.
  // A value that nothing combines with the time is not dropped (was the time).
  EXPECT_EQ(calc("now * 2", kUtc), "error");
  EXPECT_EQ(calc("now + 5 kg", kUtc), "error");  // a mass is no time (was the date-time unchanged)
  EXPECT_EQ(calc("now + 1.5 s", kUtc), "error");
  EXPECT_EQ(calc("1 + today", kUtc), "1");
}

TEST(DateCliTest, QuantitiesAreSummedBeforeTheyMoveADate) {
  expect_near("now + 2 hours 30 min", kUtc, seconds{0}, minutes{150});
  EXPECT_EQ(calc("2024-03-15 + 1 day 12 hours", kUtc), "2024-03-16 12:00:00");
}

TEST(DateCliTest, TheLocalClockRunsInTheMachinesZone) {
  // Zones far from UTC on both sides put today on different dates for most
  // of the day.
  const struct {
    const char* tz;
    seconds offset;
  } zones[] = {{"Etc/GMT-14", hours{14}}, {"Etc/GMT+12", -hours{12}}, {":Asia/Kolkata", hours{5} + minutes{30}}};
  for (const auto& z : zones) {
    SCOPED_TRACE(z.tz);
    const Env env = {{"TZ", z.tz}};
    expect_clock("today", env, z.offset, [](::date::local_seconds t) { return day_text(t); });
    expect_clock("11:15", env, z.offset, [](::date::local_seconds t) { return day_text(t) + " 11:15:00"; });
    expect_near("now", env, z.offset, seconds{0});
    expect_near("now in UTC", env, seconds{0}, seconds{0});
  }
}

TEST(DateCliTest, ConversionsInBothHalvesOfTheYear) {
  struct ZoneCase {
    const Env* env;
    const char* expression;
    const char* printed;
  };
  const ZoneCase cases[] = {
      {&kUtc, "2024-07-01 12:00 in UTC", "2024-07-01 12:00:00"},
      {&kUtc, "2024-07-01 12:00 in Europe/Berlin", "2024-07-01 14:00:00"},
      {&kUtc, "2024-01-15 12:00 in Europe/Berlin", "2024-01-15 13:00:00"},
      {&kUtc, "2024-07-01 12:00 in America/New_York", "2024-07-01 08:00:00"},
      {&kUtc, "2024-01-15 12:00 in America/New_York", "2024-01-15 07:00:00"},
      // Read in the machine's own zone, whichever half of the year it is now.
      {&kBerlin, "2024-07-01 12:00 in UTC", "2024-07-01 10:00:00"},
      {&kBerlin, "2024-01-15 12:00 in UTC", "2024-01-15 11:00:00"},
      {&kBerlin, "2024-07-01 12:00 in Asia/Tokyo", "2024-07-01 19:00:00"},
      {&kNewYork, "2024-07-01 12:00 in UTC", "2024-07-01 16:00:00"},
      {&kNewYork, "2024-01-15 12:00 in UTC", "2024-01-15 17:00:00"},
      {&kNewYork, "2024-01-15 12:00 in Europe / Berlin", "2024-01-15 18:00:00"},
      {&kUtc, "Asia/Tokyo 2024-03-15 09:00", "2024-03-15 18:00:00"},
      {&kBerlin, "UTC 2024-07-01 12:00", "2024-07-01 10:00:00"},
      // A leading ":" in TZ names the zone just the same.
      {&kBerlinWithColon, "2024-07-01 12:00 in UTC", "2024-07-01 10:00:00"},
      // A date-time that already has a zone is read in that zone.
      {&kBerlin, "(2024-07-01 12:00 in America/New_York) in UTC", "2024-07-01 10:00:00"},
      // Skipped and repeated hours of the machine's zone name no instant.
      {&kBerlin, "2024-03-31 02:30 in UTC", "error"},
      {&kBerlin, "2024-10-27 02:30 in UTC", "error"},
      {&kBerlin, "UTC 2024-03-31 02:30", "error"},
      {&kNewYork, "2024-03-10 02:30 in UTC", "error"},
      {&kNewYork, "2024-11-03 01:30 in UTC", "error"},
      {&kUtc, "2024-03-31 02:30 in Europe/Berlin", "2024-03-31 04:30:00"},
  };
  for (const ZoneCase& c : cases)
    EXPECT_EQ(calc(c.expression, *c.env), c.printed) << c.expression << " with TZ=" << c.env->at("TZ");
}

TEST(DateCliTest, ZoneWordsAndNow) {
  expect_near("now in UTC", kBerlin, seconds{0}, seconds{0});
  expect_near("UTC now", kBerlin, seconds{0}, seconds{0});
  // Berlin is one or two hours ahead of UTC, whatever the season.
  auto distance = [](std::optional<::date::local_seconds> a, std::optional<::date::local_seconds> b) {
    return a && b ? std::chrono::abs(*a - *b) : hours{1000};
  };
  // "Berlin", the last part of the zone's name, is a city word (it used to
  // be no zone name at all).
  for (const char* same : {"now in Europe/Berlin", "now in Europe / Berlin", "now in Berlin"})
    EXPECT_LE(distance(printed_time(same, kUtc), printed_time("now", kBerlin)), seconds{5}) << same;
  // No conversion word: the local now.
  const auto printed = printed_time("now UTC", kBerlin);
  EXPECT_LE(distance(printed, printed_time("now", kBerlin)), seconds{5});
  EXPECT_GE(distance(printed, printed_time("now", kUtc)), minutes{55});
  // Not zone names (wrong capitals): an error naming the word, where the
  // local now was shown as if converted.
  EXPECT_EQ(calc("now in utc", kBerlin), "error");
  EXPECT_EQ(run_cli({"now in berlin"}, kBerlin).err, "ravix-cli: line 1: unknown time zone `berlin`\n");
}

}  // namespace
}  // namespace ravix::testing
