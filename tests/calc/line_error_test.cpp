#include "ravix/error.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ravix/calculator.h"

namespace ravix {
namespace {

TEST(LineErrorTest, MessagesNameWhatTheyAreAbout) {
  struct Case {
    LineError error;
    std::string message;
  };
  const Case cases[] = {
      {{ErrorKind::DivisionByZero, ""}, "division by zero"},
      {{ErrorKind::UnknownFunction, "oishfod"}, "unknown function `oishfod`"},
      {{ErrorKind::IncompatibleUnits, "kg and m"}, "incompatible units kg and m"},
      {{ErrorKind::NoExchangeRates, ""}, "no exchange rates"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error.message(), c.message);
}

TEST(LineErrorTest, KindNamesAreDistinctIdentifiers) {
  std::set<std::string_view> names;
  for (int k = 0; k <= static_cast<int>(ErrorKind::TooMuchWork); ++k) {
    std::string_view name = error_kind_name(static_cast<ErrorKind>(k));
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string_view::npos) << name;
    EXPECT_TRUE(names.insert(name).second) << name;
  }
  EXPECT_EQ(error_kind_name(ErrorKind::DivisionByZero), "division_by_zero");
}

TEST(LineErrorTest, ALineWithoutAnswerSaysWhy) {
  Calculator calc(CalcConfig{});
  std::vector<LineResult> results = calc.compute({{"1 + 1", "1 / 0"}, std::nullopt});
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].result.has_value());
  EXPECT_FALSE(results[0].error.has_value());
  EXPECT_FALSE(results[1].result.has_value());
  EXPECT_TRUE(results[1].error.has_value());
}

}  // namespace
}  // namespace ravix
