#include <gtest/gtest.h>

#include <chrono>

#include <date/date.h>

#include "support/printed_time.h"
#include "support/run_cli.h"

namespace ravix::testing {
namespace {

struct Case {
  std::vector<std::string> args;
  const char* printed;
};

TEST(FuncCliTest, FunctionsAndConstants) {
  const Case cases[] = {
      {{"sqrt 16"}, "4"},
      {{"sqrt(16)"}, "4"},
      {{"sqrt(16) * 2"}, "8"},
      {{"sqrt(-4)"}, "error"},
      {{"round 2.5"}, "2"},
      {{"round 3.5"}, "4"},
      {{"round -2.5"}, "-2"},
      // Periodic functions keep the 15 places a double holds (was 0.8939966636005579).
      {{"-p", "16", "sin 90"}, "0.893996663600558"},
      // An angle in degrees is converted (was the sine of 90 radians, in °).
      {{"-p", "16", "sin(90 °)"}, "1"},
      {{"cbrt 27"}, "3"},
      {{"abs(-5)"}, "5"},
      {{"ceil 1.2 + floor 1.8"}, "3"},
      {{"log 100"}, "2"},
      {{"ln 0"}, "error"},
      {{"ln(-1)"}, "error"},
      {{"asin 2"}, "error"},
      {{"-p", "28", "pi"}, "3.1415926535897932384626433833"},
      {{"-p", "28", "π"}, "3.1415926535897932384626433833"},
      {{"-p", "28", "e"}, "2.7182818284590452353602874714"},
      {{"-p", "7", "r"}, "8.3144598"},
      {{"2 * pi"}, "6.28"},
      // The gas constant, not a unit or a variable of the user.
      {{"r * 2"}, "16.63"},
  };
  for (const Case& c : cases) {
    CliRun run = run_cli(c.args);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.printed) << c.args.back();
  }
}

// Seconds between a printed date-time and now, in the given zone's offset.
long seconds_from_now(const std::string& printed, std::chrono::seconds offset) {
  std::optional<::date::local_seconds> t = read_printed_time(printed);
  if (!t) return 1L << 40;
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) + offset;
  return static_cast<long>((t->time_since_epoch() - now.time_since_epoch()).count());
}

TEST(FuncCliTest, TimeIsNow) {
  const std::map<std::string, std::string> utc = {{"TZ", "UTC"}};
  for (const char* word : {"now", "time"}) {
    long delta = seconds_from_now(calc(word, utc), std::chrono::seconds{0});
    EXPECT_LE(delta, 0) << word;
    EXPECT_GE(delta, -5) << word;
  }
}

}  // namespace
}  // namespace ravix::testing
