// Numbers said in words, end to end: cardinals, multiplying and counting
// words, fractions and their articles, and the words that keep the meaning
// they had before (the unit "a", the scale words after a written number).

#include <gtest/gtest.h>

#include "support/cli_table.h"

namespace ravix::testing {
namespace {

TEST(NumberWordsCliTest, SaidAsPeopleSayThem) {
  const CliCase cases[] = {
      {"a dozen eggs * 3", "36"},
      {"half a cup in ml", "118.29 mL"},
      {"two dozen", "24"},
      {"million", "1000000"},
      {"three hundred", "300"},
      {"twenty five", "25"},
      {"twenty-five", "25"},
      {"Twenty Five", "25"},
      {"one hundred twenty five", "125"},
      {"two million three hundred thousand", "2300000"},
      {"trillion", "1000000000000"},
      {"a hundred", "100"},
      {"a gross", "144"},
      {"four score and seven", "87"},
      {"half a dozen", "6"},
      {"three quarters", "0.75"},
      {"2 dozen", "24"},
      {"1.5 dozen eggs", "18"},
      {"-2 dozen", "-24"},
      {"5 hundred", "500"},
      {"an hour", "error"},  // the article alone names no number
      {"ten km in m", "10000 m"},
      {"twenty five - 5", "20"},
      {"forty - two", "38"},
  };
  expect_printed(cases);
}

TEST(NumberWordsCliTest, OtherMeaningsStay) {
  const CliCase cases[] = {
      {"5 a", "5 a"},              // the unit "a", not an article
      {"3 million", "3000000"},    // the scale word after a written number
      {"2 thousand km in m", "2000000 m"},
      {"someone + 1", "1"},        // no number inside a word
      {"gross 5000 - 1200", "3800"},  // words before a number label it
      {"Score: 5", "5"},
      {"five five", "error"},      // two numbers side by side are not one
      {"twenty thirty", "error"},
  };
  expect_printed(cases);
}

}  // namespace
}  // namespace ravix::testing
