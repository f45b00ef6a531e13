#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ravix/calculator.h"

namespace ravix {
namespace {

// A line of every kind of value, the running totals, failures of every
// path (a stage's error, a refused line, an unknown word with its hint), a
// label, a blank line and a comment.
const std::vector<std::string> kLines = {
    "2 + 3 * 4",
    "1/3",
    "5 km + 300 m in miles",
    "x = 30 EUR",
    "x * 2",
    "x in USD",
    "20%",
    "50 km/h * 2 h",
    "3 N * 2 m",
    "5 ft 11 in in cm",
    "255 in hex",
    "2024-03-15 14:30 in Asia/Tokyo",
    "2024-03-15 + 3 days",
    "# a comment",
    "",
    "Groceries",
    "1 / 0",
    "sqrtt(4)",
    "5 foobars",
    "(1 + 2",
    "sum",
    "prev * 2",
    "avg",
    "cnt",
    std::string(Calculator::kMaxLineWork + 1, '7'),
};

// The details are filled exactly when asked for, and what a host that
// shows only the answers reads is the same either way.
TEST(LineDetailsTest, WithoutDetailsEveryLineAnswersAndFailsTheSame) {
  CalcConfig config;
  config.pinned_instant = int64_t{1710509400000000};
  config.pinned_zone = "Europe/Berlin";
  Calculator calc{config};
  calc.apply_rates(R"({"rates": {"EUR": 1, "USD": 1.1}})");
  ComputeRequest with{kLines, 3};
  ComputeRequest without{kLines, 3};
  without.details = false;
  const std::vector<LineResult> full = calc.compute(with);
  const std::vector<LineResult> bare = calc.compute(without);
  ASSERT_EQ(full.size(), kLines.size());
  ASSERT_EQ(bare.size(), kLines.size());
  for (size_t i = 0; i < kLines.size(); ++i) {
    const std::string line = kLines[i].substr(0, 40);
    EXPECT_EQ(bare[i].result, full[i].result) << line;
    EXPECT_EQ(bare[i].error, full[i].error) << line;
    EXPECT_EQ(bare[i].kind, full[i].kind) << line;
    EXPECT_TRUE(bare[i].segments.empty()) << line;
    EXPECT_FALSE(bare[i].exact || bare[i].unit || bare[i].unit_display || bare[i].fraction || bare[i].local_time ||
                 bare[i].zone)
        << line;
  }
  // Each kind of detail was there to leave out.
  auto at = [&](std::string_view line) -> const LineResult& {
    for (size_t i = 0; i < kLines.size(); ++i)
      if (kLines[i] == line) return full[i];
    ADD_FAILURE() << line;
    return full[0];
  };
  EXPECT_EQ(at("1/3").exact, "0.3333333333333333333333333333");
  EXPECT_EQ(at("1/3").kind, ValueKind::Number);
  EXPECT_EQ(at("x * 2").kind, ValueKind::Money);
  EXPECT_EQ(at("x * 2").unit_display, "€");
  EXPECT_EQ(at("x in USD").exact, "33.0");
  EXPECT_EQ(at("20%").kind, ValueKind::Percentage);
  EXPECT_EQ(at("20%").fraction, "0.2");
  EXPECT_EQ(at("50 km/h * 2 h").kind, ValueKind::Quantity);
  EXPECT_EQ(at("2024-03-15 14:30 in Asia/Tokyo").kind, ValueKind::DateTime);
  EXPECT_EQ(at("2024-03-15 14:30 in Asia/Tokyo").zone, "Asia/Tokyo");
  EXPECT_EQ(at("2024-03-15 + 3 days").zone, "Europe/Berlin");
  EXPECT_EQ(at("# a comment").kind, ValueKind::Comment);
  EXPECT_EQ(at("Groceries").kind, ValueKind::None);
  EXPECT_FALSE(at("Groceries").segments.empty());
  EXPECT_TRUE(at("1 / 0").error);
  EXPECT_FALSE(at(kLines.back()).segments.empty());
  EXPECT_EQ(at(kLines.back()).error->kind, ErrorKind::TooMuchWork);
}

// A session without details shares its variables and totals as one with
// them does, line by line.
TEST(LineDetailsTest, SessionWithoutDetailsAnswersAsARequestWithThem) {
  const Calculator calc{CalcConfig{}};
  const std::vector<LineResult> full = calc.compute(ComputeRequest{kLines, 2});
  std::unique_ptr<Calculator::Session> session = calc.open_session(2, false);
  for (size_t i = 0; i < kLines.size(); ++i) {
    const LineResult one = session->compute(kLines[i]);
    EXPECT_EQ(one.result, full[i].result) << kLines[i].substr(0, 40);
    EXPECT_EQ(one.error, full[i].error) << kLines[i].substr(0, 40);
    EXPECT_EQ(one.kind, full[i].kind) << kLines[i].substr(0, 40);
    EXPECT_TRUE(one.segments.empty() && !one.exact && !one.unit) << kLines[i].substr(0, 40);
  }
}

}  // namespace
}  // namespace ravix
