#include <gtest/gtest.h>

#include <string>

#include "extract/number_word_extractor.h"

namespace ravix::extract {
namespace {

// Each number found, as "text=value", joined by "; ".
std::string numbers_in(const NumberWords& words, std::string_view line) {
  std::string out;
  for (const NumberWords::Found& f : words.read(text::Substr{line, 0, line.size()})) {
    if (!out.empty()) out += "; ";
    out += std::string(f.substr.as_str()) + "=" + f.value.to_string();
  }
  return out;
}

TEST(NumberWordsTest, RunsEndWhereTheNumberCannotGoOn) {
  const locale::Localizer loc{std::nullopt};
  const NumberWords words(loc);
  struct Case {
    const char* line;
    const char* found;
  };
  const Case cases[] = {
      {"ninety-nine bottles", "ninety-nine=99"},
      {"nine hundred ninety nine thousand", "nine hundred ninety nine thousand=999000"},
      {"one million two thousand three", "one million two thousand three=1002003"},
      {"five five", "five=5; five=5"},
      {"twenty thirty", "twenty=20; thirty=30"},
      {"thousand million", "thousand=1000; million=1000000"},  // not a thousand millions
      {"fifteen twenty", "fifteen=15; twenty=20"},
      {"ten-five", "ten=10; five=5"},  // only a ten takes a hyphen
      {"half a million", "half a million=500000"},
      {"half a cup", "half a=0.5"},
      {"a quarter", "a quarter=0.25"},
      {"a cup", ""},                     // the article alone is no number
      {"3 million and 2 dozen", "2 dozen=24"},  // the scale word is left to the scale words
      {"1e-3 dozen", ""},                // no number of its own right before it
      {"0x10 hundred", ""},
      {"3 twenty", "twenty=20"},
      {"anyone bone", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(numbers_in(words, c.line), c.found) << c.line;
}

}  // namespace
}  // namespace ravix::extract
