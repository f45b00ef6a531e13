// Dates and zones as people write them, end to end: differences, calendar
// months, source zones, city names, times of day with durations and
// month-name dates. Every case with a zone runs under two machine zones, and
// on a summer and a winter date where the zone keeps daylight-saving time.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include <date/date.h>

#include "support/run_cli.h"
#include "tz/zone_rules.h"

namespace ravix::testing {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using Env = std::map<std::string, std::string>;
using LocalSeconds = ::date::local_seconds;

// Two machine zones far apart, one with daylight-saving time.
const char* const kMachineZones[] = {"UTC", "America/New_York"};

// The wall clock of `zone` now, read from the zone rules the program uses.
LocalSeconds wall_clock(const char* zone) {
  const std::optional<tz::ZoneRules> rules = tz::ZoneRules::locate(zone);
  EXPECT_TRUE(rules) << zone;
  const auto now = std::chrono::floor<seconds>(std::chrono::system_clock::now());
  return LocalSeconds{now.time_since_epoch() + (rules ? rules->offset_at(now).value_or(seconds{0}) : seconds{0})};
}

// A wall-clock time of `from` shown in `to`.
LocalSeconds in_zone(LocalSeconds t, const char* from, const char* to) {
  const auto a = tz::ZoneRules::locate(from), b = tz::ZoneRules::locate(to);
  EXPECT_TRUE(a && b);
  if (!a || !b) return t;
  const auto instant = a->to_sys(t);
  EXPECT_TRUE(instant);
  const auto local = instant ? b->to_local(*instant) : std::nullopt;
  return local ? std::chrono::floor<seconds>(*local) : t;
}

// Every answer here comes from a time of day, which keeps its time even at
// midnight ("12am" was once printed as the date alone).
std::string printed(LocalSeconds t) { return ::date::format("%Y-%m-%d %H:%M:%S", t); }

LocalSeconds today(const char* zone) { return ::date::floor<::date::days>(wall_clock(zone)); }

// Compares with what `expected` makes of the clock before the run, else of
// the clock after it (the run may cross a second, a minute or midnight).
void expect_clock(const std::string& expression, const char* zone, const std::function<std::string()>& expected) {
  const std::string before = expected();
  const std::string answer = calc(expression, {{"TZ", zone}});
  if (answer == before) return;
  EXPECT_EQ(answer, expected()) << expression << " with TZ=" << zone << " (or " << before << ")";
}

struct Case {
  const char* expression;
  const char* printed;
};

template <size_t N>
void expect_in_every_machine_zone(const Case (&cases)[N]) {
  for (const char* zone : kMachineZones)
    for (const Case& c : cases) EXPECT_EQ(calc(c.expression, {{"TZ", zone}}), c.printed) << c.expression << " with TZ=" << zone;
}

TEST(CalendarCliTest, DifferencesAndCalendarMonths) {
  const Case cases[] = {
      {"2024-12-25 - 2024-01-01", "359 day"},
      {"2024-03-01 - 2024-02-01", "29 day"},
      {"2024-01-01 - 2024-12-25", "-359 day"},
      {"2024-03-15 12:30 - 2024-03-15 10:00", "2.5 h"},
      {"2024-03-15 11:30 - 2024-03-15 10:00", "90 min"},
      {"2024-03-16 09:00 - 2024-03-15 09:00", "1 day"},
      {"(2024-12-25 - 2024-01-01) in weeks", "51.29 w"},
      {"2024-12-25 - 2024-01-01 in weeks", "51.29 w"},
      {"(2024-03-15 11:30 - 2024-03-15 10:00) in hours", "1.5 h"},
      {"2024-12-25 - 2024-01-01 in kg", "error"},
      // A date alone has no length in weeks (it used to print the date).
      {"2024-01-01 in weeks", "error"},
      {"2024-01-31 + 1 month", "2024-02-29"},
      {"2024-03-30 + 3 months", "2024-06-30"},
      {"2024-02-29 + 1 year", "2025-02-28"},
      {"2024-03-30 + 10 years", "2034-03-30"},
      {"2024-03-31 - 1 month", "2024-02-29"},
      {"2024-05-31 14:30 + 1 month", "2024-06-30 14:30:00"},
      // Converting a duration keeps the catalogue's fixed lengths.
      {"1 month in days", "30 day"},
      {"1 year in days", "365 day"},
  };
  expect_in_every_machine_zone(cases);
}

TEST(CalendarCliTest, SourceZonesInSummerAndWinter) {
  const Case cases[] = {
      {"2024-01-02 13:24:56 UTC in Europe/Berlin", "2024-01-02 14:24:56"},
      {"2024-07-02 13:24:56 UTC in Europe/Berlin", "2024-07-02 15:24:56"},
      {"2024-01-02 14:24:56 Europe/Berlin in UTC", "2024-01-02 13:24:56"},
      {"2024-07-02 15:24:56 Europe/Berlin in UTC", "2024-07-02 13:24:56"},
      {"2024-07-01 09:00 America/New_York in Europe/London", "2024-07-01 14:00:00"},
      {"2024-01-15 09:00 America/New_York in Europe/London", "2024-01-15 14:00:00"},
      {"2024-03-15 09:00 Europe/London in Asia/Tokyo", "2024-03-15 18:00:00"},
      {"2024-07-01 09:00 London in Sydney", "2024-07-01 18:00:00"},
      {"2024-01-15 09:00 London in Sydney", "2024-01-15 20:00:00"},
      // Two date-times of different zones are compared as instants.
      {"2024-07-01 09:00 America/New_York - 2024-07-01 09:00 Europe/London", "5 h"},
      // A time the source zone skips names no instant.
      {"2024-03-31 02:30 Europe/Berlin in UTC", "error"},
      // The zone of a date-time without one stays the machine's.
      {"UTC 2024-07-01 12:00 UTC", "2024-07-01 12:00:00"},
  };
  expect_in_every_machine_zone(cases);
}

TEST(CalendarCliTest, TimesTodayWithZonesAndCities) {
  for (const char* zone : kMachineZones) {
    SCOPED_TRACE(zone);
    // A time alone is today's in the machine's zone; a zone after it says
    // where that wall-clock time is.
    expect_clock("12:00 UTC in Europe/Berlin", zone,
                 [&] { return printed(in_zone(today(zone) + hours{12}, "UTC", "Europe/Berlin")); });
    expect_clock("9:00 in Los Angeles", zone,
                 [&] { return printed(in_zone(today(zone) + hours{9}, zone, "America/Los_Angeles")); });
    expect_clock("14:30 London in Sydney", zone,
                 [&] { return printed(in_zone(today(zone) + hours{14} + minutes{30}, "Europe/London", "Australia/Sydney")); });
    expect_clock("now in Tokyo", zone, [] { return printed(wall_clock("Asia/Tokyo")); });
    expect_clock("time in New York", zone, [] { return printed(wall_clock("America/New_York")); });
    expect_clock("now in Asia/Tokyo", zone, [] { return printed(wall_clock("Asia/Tokyo")); });
    // Times of day with durations.
    expect_clock("9am + 8.5 hours", zone, [&] { return printed(today(zone) + hours{17} + minutes{30}); });
    expect_clock("14:30 - 45 min", zone, [&] { return printed(today(zone) + hours{13} + minutes{45}); });
    expect_clock("12am", zone, [&] { return printed(today(zone)); });
    expect_clock("9:30 pm", zone, [&] { return printed(today(zone) + hours{21} + minutes{30}); });
  }
}

// Days from the machine's today to `to` (negative when it lies behind).
int64_t days_until(::date::local_days to, const char* zone) {
  return (to - ::date::floor<::date::days>(today(zone))).count();
}

TEST(CalendarCliTest, CountingFromNowAndToday) {
  const ::date::local_days new_year{::date::year{2030} / 1 / 1}, last_new_year{::date::year{2024} / 1 / 1};
  for (const char* zone : kMachineZones) {
    SCOPED_TRACE(zone);
    auto weeks = [&] {
      std::ostringstream out;
      out.setf(std::ios::fixed);
      out.precision(2);
      out << static_cast<double>(days_until(new_year, zone)) / 7 << " w";
      return out.str();
    };
    expect_clock("days until 2030-01-01", zone, [&] { return std::to_string(days_until(new_year, zone)) + " day"; });
    expect_clock("days since 2024-01-01", zone, [&] { return std::to_string(-days_until(last_new_year, zone)) + " day"; });
    expect_clock("weeks until 2030-01-01", zone, weeks);
    expect_clock("days until 2030-01-01 in weeks", zone, weeks);
    // From now: the answer is a span in some unit; read it back into
    // seconds and hold it to the clock, within the run's own time.
    const std::string answer = calc("time until 17:00", {{"TZ", zone}});
    const LocalSeconds now = wall_clock(zone);
    std::istringstream in(answer);
    double amount = 0;
    std::string unit;
    in >> amount >> unit;
    const std::map<std::string, double> factor = {{"day", 86400}, {"h", 3600}, {"min", 60}, {"s", 1}};
    ASSERT_TRUE(factor.count(unit)) << answer;
    const double expected = std::chrono::duration<double>(today(zone) + hours{17} - now).count();
    // Printed with two decimals: a hundredth of the unit, and the run.
    EXPECT_NEAR(amount * factor.at(unit), expected, factor.at(unit) / 100 + 5) << answer;
    EXPECT_EQ(calc("kg until 2030-01-01", {{"TZ", zone}}), "error");
  }
}

TEST(CalendarCliTest, MonthNamesAndInvalidDates) {
  const Case cases[] = {
      {"March 15, 2024", "2024-03-15"},
      {"15 March 2024", "2024-03-15"},
      {"Mar 15 2024", "2024-03-15"},
      {"March 15, 2024 + 10 days", "2024-03-25"},
      {"Mar 15 2024 14:30", "2024-03-15 14:30:00"},
      {"March 15, 2024 14:30 UTC in Asia/Tokyo", "2024-03-15 23:30:00"},
      {"Sept 1 2024 - Aug 1 2024", "31 day"},
      // Ambiguous all-digit forms are not read as dates.
      {"12/25/2024", "0.00024"},  // still a division; a non-zero result keeps two significant digits
      {"25.12.2024", "error"},
      {"2024-02-30", "error"},
      {"2023-02-29", "error"},
      {"25:00", "error"},
      {"1 + 2024-02-30", "error"},
      {"Feb 30 2024", "error"},
      {"now in Europe/Berln", "error"},
      // Lower-case month names are ordinary words.
      {"may 5", "5"},
  };
  for (const Case& c : cases) EXPECT_EQ(calc(c.expression, {{"TZ", "UTC"}}), c.printed) << c.expression;
  expect_clock("Dec 25", "UTC", [] { return ::date::format("%Y", today("UTC")) + "-12-25"; });
  expect_clock("25 Dec", "America/New_York", [] { return ::date::format("%Y", today("America/New_York")) + "-12-25"; });
}

// The zone rules are a plug-in loaded on first need: a line without a
// capital letter or a date or time never loads it.
TEST(CalendarCliTest, ZoneRulesLoadOnlyWhenALineNeedsThem) {
  auto loads_rules = [](const std::string& expression) {
    const CliRun run = run_cli({expression}, {{"TZ", "UTC"}, {"LD_DEBUG", "files"}});
    EXPECT_EQ(run.status, 0) << expression;
    // With downloads off the plug-in is the one library the program opens
    // while it runs (the loader names it by the descriptor it was opened on).
    return run.err.find("dynamically loaded") != std::string::npos;
  };
  for (const char* plain : {"5 km in miles", "20% of 300", "sqrt 16 * 2", "today + 3 days", "days since 2024-01-01"})
    EXPECT_FALSE(loads_rules(plain)) << plain;
  EXPECT_TRUE(loads_rules("12:00 UTC in Europe/Berlin"));
  EXPECT_TRUE(loads_rules("now in Tokyo"));
}

// Lines that fail say why, and the kind of failure reaches the JSON output.
TEST(CalendarCliTest, FailuresSayTheirKind) {
  auto kind_of = [](const std::string& expression, const CliIo& io = {}) {
    const CliRun run = run_cli({"--json", expression}, {{"TZ", "UTC"}}, io);
    const std::string key = "\"error\":{\"kind\":\"";
    const size_t at = run.out.find(key);
    if (at == std::string::npos) return std::string("no error: ") + run.out;
    const size_t from = at + key.size();
    return run.out.substr(from, run.out.find('"', from) - from);
  };
  EXPECT_EQ(kind_of("2024-02-30"), "invalid_date");
  EXPECT_EQ(kind_of("9:60 pm"), "invalid_date");
  EXPECT_EQ(kind_of("now in Europe/Berln"), "unknown_zone");
  // A program without its zone plug-in knows the zone's name, not its rules.
  namespace fs = std::filesystem;
  const fs::path built = fs::read_symlink("/proc/self/exe").parent_path() / "ravix-tz.so";
  for (const std::string& path : tz::zone_plugin_candidates())
    if (path != built.string() && fs::exists(path)) GTEST_SKIP() << "a plug-in is installed at " << path;
  const fs::path program = fs::path(make_temp_dir()) / "ravix-cli";
  fs::copy_file(RAVIX_CLI_PATH, program);
  EXPECT_EQ(kind_of("12:00 UTC in Europe/Berlin", {std::nullopt, std::nullopt, false, program.string()}),
            "zone_rules_unavailable");
}

}  // namespace
}  // namespace ravix::testing
