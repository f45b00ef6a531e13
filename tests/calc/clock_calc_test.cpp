// The current time in other forms, with the clock and the zone pinned as a
// host pins them (CalcConfig): never the machine's clock.

#include <gtest/gtest.h>

#include <string>

#include "ravix/calculator.h"

namespace ravix {
namespace {

// 2024-03-15 00:00 UTC, 09:00 in Tokyo.
constexpr int64_t kMarch15 = int64_t{1710460800} * 1000000;

std::string printed(const Calculator& calc, const std::string& line) {
  return calc.compute({{line}, std::nullopt})[0].result.value_or("error");
}

TEST(ClockCalcTest, EveryReaderOfTheClockReadsThePinnedOne) {
  CalcConfig config;
  config.pinned_instant = kMarch15;
  config.pinned_zone = "Asia/Tokyo";
  const Calculator calc(config);
  struct Case {
    const char* line;
    const char* printed;
  };
  const Case cases[] = {
      {"now in unix", "1710460800"},
      {"now as timestamp", "1710460800"},
      {"now to epoch", "1710460800"},
      {"now + 1 h in unix", "1710464400"},
      // A time of day at midnight keeps its time (it printed the date alone).
      {"now in UTC", "2024-03-15 00:00:00"},
      {"now in EST", "2024-03-14 19:00:00"},
      {"now as date", "2024-03-15 09:00:00"},
      // The functions of the day, and the literals that are today's or this
      // year's, read the same clock.
      {"today", "2024-03-15"},
      {"tomorrow", "2024-03-16"},
      {"yesterday", "2024-03-14"},
      {"14:30", "2024-03-15 14:30:00"},
      {"3pm", "2024-03-15 15:00:00"},
      {"July 4", "2024-07-04"},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(calc, c.line), c.printed) << c.line;
}

TEST(ClockCalcTest, TheInstantIsReadInThePinnedZoneOrTheMachines) {
  // Without a zone the machine's reads the instant; the tests run with TZ
  // naming none or UTC, so only the pinned zone's date is certain.
  CalcConfig west;
  west.pinned_instant = kMarch15;
  west.pinned_zone = "America/Los_Angeles";
  EXPECT_EQ(printed(Calculator(west), "today"), "2024-03-14");
  EXPECT_EQ(printed(Calculator(west), "now in UTC"), "2024-03-15 00:00:00");
}

TEST(ClockCalcTest, AZoneAlonePinsTheDateTheClockIsReadIn) {
  // 25 hours apart: whenever the test runs, Kiritimati is a day or two
  // ahead of Pago Pago.
  CalcConfig ahead, behind;
  ahead.pinned_zone = "Pacific/Kiritimati";
  behind.pinned_zone = "Pacific/Pago_Pago";
  const Calculator a(ahead), b(behind);
  for (const char* line : {"today", "14:30"}) {
    const std::string later = printed(a, line), earlier = printed(b, line);
    EXPECT_GT(later, earlier) << line;
    EXPECT_NE(later, "error") << line;
    EXPECT_NE(earlier, "error") << line;
  }
}

TEST(ClockCalcTest, AnUnknownZonePinsNothing) {
  CalcConfig config;
  config.pinned_instant = kMarch15;
  config.pinned_zone = "Mars/Olympus_Mons";
  const Calculator calc(config);
  EXPECT_EQ(printed(calc, "now in unix"), "1710460800");
  EXPECT_NE(printed(calc, "today"), "error");
}

}  // namespace
}  // namespace ravix
