// What a line costs is bounded before it is read, and whatever a line holds,
// its highlight pieces give it back whole.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ravix/calculator.h"

namespace ravix {
namespace {

std::string repeated(std::string_view unit, size_t bytes) {
  std::string s;
  s.reserve(bytes + unit.size());
  while (s.size() < bytes) s += unit;
  return s;
}

std::string joined(const std::vector<HighlightSegment>& segments) {
  std::string out;
  for (const HighlightSegment& s : segments) out += s.text;
  return out;
}

class LineBoundsTest : public ::testing::Test {
 protected:
  Calculator calc_{CalcConfig{}};
  LineResult one(const std::string& line) { return calc_.compute({{line}, std::nullopt})[0]; }
};

TEST_F(LineBoundsTest, TheWorkLimitCountsBytesOtherThanBlanks) {
  constexpr size_t cap = Calculator::kMaxLineWork;
  struct Case {
    std::string line;
    std::optional<std::string> answer;  // none: refused as too much work
  };
  const std::string blanks(200000, ' ');
  const Case cases[] = {
      {"2 + 2 " + std::string(cap - 3, 'a'), "4"},  // exactly at the limit
      {"2 + 2 " + std::string(cap - 2, 'a'), std::nullopt},
      {blanks + "2 + 2" + std::string(200000, '\t'), "4"},
      {blanks + "2 +\r\v\f 2" + blanks, "4"},
  };
  for (const Case& c : cases) {
    const LineResult r = one(c.line);
    EXPECT_EQ(r.result, c.answer) << c.line.size();
    if (c.answer) continue;
    ASSERT_TRUE(r.error) << c.line.size();
    EXPECT_EQ(r.error->kind, ErrorKind::TooMuchWork);
    EXPECT_EQ(r.kind, ValueKind::Other) << "an error, not a label";
  }
}

TEST_F(LineBoundsTest, LongLinesOfEveryShapeAreRefusedAtOnce) {
  // Each of these took seconds and hundreds of megabytes to reach the
  // limit inside the pipeline (the first, 4 MB, over twelve seconds).
  const std::vector<std::string> lines = {
      repeated("1+", 4'000'000), repeated("(", 1 << 20),  repeated("km ", 1 << 20),
      repeated("2^", 1 << 20),   repeated("!", 1 << 20),  repeated("%", 1 << 20),
      repeated("5 km in ", 1 << 20),
  };
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& line : lines) {
    const LineResult r = one(line);
    EXPECT_FALSE(r.result) << line.substr(0, 8);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->kind, ErrorKind::TooMuchWork) << line.substr(0, 8);
    EXPECT_EQ(r.error->message(), "too much work (over 65536 bytes other than blanks)");
    EXPECT_EQ(joined(r.segments), line) << line.substr(0, 8);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(LineBoundsTest, SegmentsMakeUpTheWholeLine) {
  // Control bytes, spaces beyond ASCII and words no stage reads, at the
  // start, inside and at the end of lines that answer and lines that fail.
  const std::vector<std::string> lines = {
      "Europe/Berlinsqrt\a",    "\a",
      "\a5 km in m\a",          "5 a\b\b\b\bb in kg",
      "1 +\x01 2",              "x\xe2\x80\xa8 + 1\xe2\x80\xa9",
      "sqrt(16)\x7f",           "2024-01-01\x1b[2J + 1 day",
      "  7 %\t",                "\xc2\x85 3 * 4 \xc2\x85",
      "rent = 5\a",             "14:30 London in Sydney\x02",
      "1e5\x03e",               "0xff\x04 + 1",
  };
  for (const std::string& line : lines) {
    const LineResult r = one(line);
    EXPECT_EQ(joined(r.segments), line) << line;
  }
  // The pieces found keep their kinds.
  EXPECT_EQ(one("5 km \a").segments,
            (std::vector<HighlightSegment>{{"5", "Number"}, {" ", ""}, {"km", "Unit"}, {" \a", ""}}));
}

}  // namespace
}  // namespace ravix
