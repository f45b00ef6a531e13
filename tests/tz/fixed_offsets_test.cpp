/*
 * Checks that fixed_offset turns time zone abbreviations and written offsets into minutes east of
 * UTC, and gives nothing for lower-case abbreviations, hours past fourteen, sixty minutes,
 * one-digit hours, other separators, zone names and the empty string.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tz/fixed_offsets.h"

namespace ravix::tz {
namespace {

TEST(FixedOffsetsTest, AbbreviationsAndWrittenOffsets) {
  struct Case {
    const char* name;
    std::optional<int> minutes;
  };
  const Case cases[] = {
      {"IST", 330},   {"ACST", 570},  {"NZDT", 780},  {"EST", -300},  {"PDT", -420},   {"Z", 0},
      {"+05:30", 330}, {"-0800", -480}, {"+14:00", 840}, {"-00:30", -30},
      // Not an offset: exact case only, hours beyond real offsets, malformed.
      {"ist", std::nullopt}, {"+15:00", std::nullopt}, {"+05:60", std::nullopt}, {"+5:30", std::nullopt},
      {"+05-30", std::nullopt}, {"Europe/Berlin", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) {
    // The optional of minutes becomes an optional int so hits and misses compare against the table
    // alike.
    const std::optional<std::chrono::minutes> got = fixed_offset(c.name);
    EXPECT_EQ(got ? std::optional<int>(static_cast<int>(got->count())) : std::nullopt, c.minutes) << c.name;
  }
}

}  // namespace
}  // namespace ravix::tz
