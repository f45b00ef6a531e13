#include <gtest/gtest.h>

#include "support/run_cli.h"

namespace ravix::testing {
namespace {

TEST(GroupingCliTest, ParenthesesSignsVariablesAndText) {
  struct Case {
    const char* expression;
    const char* printed;
  };
  const Case cases[] = {
      {"(2 + 3) * 4", "20"},
      {"2 * (3 + 4)", "14"},
      {"((1 + 2) * (3 + 4))", "21"},
      {"3 * -4", "-12"},
      {"2(3 + 4)", "14"},  // a number before a group multiplies it (was 2)
      {"(1 + 2)) * 3", "error"},  // the stray bracket dropped the * 3 (was 3)
      {"()", "error"},
      {"(5", "error"},
      {"5)", "5"},
      {"-5", "-5"},
      {"+5", "5"},
      {"3 - -2", "5"},
      {"-2 ^ 2", "-4"},  // a sign binds more loosely than a power (was 4)
      {"minus 5", "-5"},
      {"(1 / 0) + 2", "error"},
      {"5 apples + 3 pears", "8"},
      {"only words here", "error"},
      {"price = 3", "3"},
      {"price is 4", "4"},
      {"price = 1 / 0", "error"},
      {"tax = rate = 3", "3"},
      {"= 5", "error"},
      {"prev", "error"},
  };
  for (const Case& c : cases) EXPECT_EQ(calc(c.expression), c.printed) << c.expression;
}

TEST(GroupingCliTest, LeadingSignBeforeParenthesis) {
  // A leading "-(" reads as an option to the command line; "--" ends the options.
  EXPECT_EQ(run_cli({"--", "-(2 + 3)"}).out, "-5\n");
}

TEST(GroupingCliTest, LongChainsAreComputedOrRefusedQuickly) {
  auto chain = [](int operators) {
    std::string line = "1";
    for (int i = 0; i < operators; ++i) line += "+1";
    return line;
  };
  EXPECT_EQ(calc(chain(900)), "901");
  // 20,000 operators nest far deeper than any real expression: an error,
  // not minutes of work.
  EXPECT_EQ(calc(chain(20000)), "error");
}

}  // namespace
}  // namespace ravix::testing
