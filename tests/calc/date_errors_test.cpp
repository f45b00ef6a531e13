/*
 * Checks that impossible dates and times, misspelled zones and a date difference converted to mass
 * each fail their line with the expected error kind and detail.
 */
#include <gtest/gtest.h>

#include <string>

#include "ravix/calculator.h"
#include "ravix/error.h"

namespace ravix {
namespace {

// Dates, times and zones that do not exist fail their line with the kind
// that says so.
TEST(DateErrorsTest, InvalidDatesAndUnknownZonesSayWhy) {
  Calculator calc(CalcConfig{});
  struct Case {
    const char* line;
    ErrorKind kind;
    // The text the error names; empty where the kind alone says it.
    const char* detail;
  };
  // In the Springfield case the blanks around the slash are gone from the zone the detail names.
  const Case cases[] = {
      {"2024-02-30", ErrorKind::InvalidDate, ""},
      {"2024-13-01 + 1 day", ErrorKind::InvalidDate, ""},
      {"1 + 2024-02-30", ErrorKind::InvalidDate, ""},
      {"25:00", ErrorKind::InvalidDate, ""},
      {"2024-03-15 14:60", ErrorKind::InvalidDate, ""},
      {"9:60 pm", ErrorKind::InvalidDate, ""},
      {"Feb 30", ErrorKind::InvalidDate, ""},
      {"now in Europe/Berln", ErrorKind::UnknownZone, "Europe/Berln"},
      {"12:00 in America / Springfield", ErrorKind::UnknownZone, "America/Springfield"},
      {"2024-12-25 - 2024-01-01 in kg", ErrorKind::IncompatibleUnits, "day and kg"},
  };
  for (const Case& c : cases) {
    std::vector<LineResult> results = calc.compute({{c.line}, std::nullopt});
    ASSERT_EQ(results.size(), 1u);
    // A failed line prints no answer.
    EXPECT_FALSE(results[0].result.has_value()) << c.line;
    ASSERT_TRUE(results[0].error.has_value()) << c.line;
    EXPECT_EQ(results[0].error->kind, c.kind) << c.line;
    EXPECT_EQ(results[0].error->detail, c.detail) << c.line;
  }
}

}  // namespace
}  // namespace ravix
