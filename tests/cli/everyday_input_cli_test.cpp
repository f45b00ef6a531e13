// Numbers, operators and functions written the way people write them, and
// the lines that cannot be read honestly: each row is what ravix-cli prints,
// and for a failure the reason it gives on standard error.

#include <gtest/gtest.h>

#include "support/cli_table.h"

namespace ravix::testing {
namespace {

TEST(EverydayInputCliTest, ScientificLiterals) {
  expect_answers({
      {"1e-5", "1e-5"},
      {"1e-5 in decimal", "0.00001"},
      {"3e+5", "3e5"},
      {"3e+5 in decimal", "300000"},
      {"1E-3 + 1", "1e0"},  // 1.001, in the literal's notation at two places
      // Past 2^96 and below 10^-28 numbers keep 28 significant digits (these were errors).
      {"1e29", "1e29"},
      {"1e30 * 10", "1e31"},
      {"1e-29", "1e-29"},
      {"6.62607015e-34", "6.63e-34"},
      {"99999999999999999999999999999 + 1", "1e29"},
      {"1e10001", "error", "number cannot be held"},  // past the exponent range
      {"12.5.3 + 1", "error", "number cannot be held"},
  });
  expect_answers({{"6.62607015e-34", "6.62607015e-34"}}, {"-p", "10"});
  expect_answers({{"1E-3 + 1", "1.001e0"}}, {"-p", "3"});
}

TEST(EverydayInputCliTest, PrefixedLiteralsOverTheWholeRange) {
  expect_answers({
      {"0x8000000000000000 in decimal", "9223372036854775808"},
      {"(0xffffffffffffffff + 1) in decimal", "18446744073709551616"},
      {"0xffffffffffffffff + 1", "0x10000000000000000"},
      {"0xffffffffffffffffffffffff in decimal", "79228162514264337593543950335"},
      {"0o77777777777777777777777777777777 in decimal", "79228162514264337593543950335"},
      {"0x1000000000000000000000000", "error", "number cannot be held"},
      {"0b11111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111", "error",
       "number cannot be held"},
      {"79228162514264337593543950335 in hex", "0xffffffffffffffffffffffff"},
      {"18446744073709551616 in binary", "0b10000000000000000000000000000000000000000000000000000000000000000"},
      {"-255 in hex", "-0xff"},
  });
}

TEST(EverydayInputCliTest, DigitGroupingAndSeparators) {
  expect_answers({
      {"1,234.5", "1234.5"},
      {"1 000 000", "1000000"},
      {"12,345,678", "12345678"},
      {"gcd(1071, 462)", "21"},
      {"gcd(1071,462)", "21"},
      {"1, 2, 3", "error", "cannot compute this line"},
      {"1.234,5", "error", "cannot compute this line"},
  });
  // A line break never glues numbers: each line is its own.
  const CliRun lines = run_cli({"1+1\n2+2"});
  EXPECT_EQ(lines.out, "2\n4\n");
}

TEST(EverydayInputCliTest, SuperscriptPowers) {
  expect_answers({
      {"200²", "40000"},
      {"2⁵", "32"},
      {"10⁻³", "0.001"},
      {"2 + 3²", "11"},
      {"5 km²", "5 km²"},  // on a unit word it is the unit's
  });
}

TEST(EverydayInputCliTest, NonZeroNeverPrintsAsZero) {
  expect_answers({
      {"1 m in km", "0.001 km"},
      {"0.001 + 0.002", "0.003"},
      {"-0.001", "-0.001"},
      {"1 / 3", "0.33"},
  });
}

TEST(EverydayInputCliTest, TypographicOperators) {
  expect_answers({
      {"3 × 4", "12"},
      {"3 · 4", "12"},
      {"3 ⋅ 4", "12"},
      {"6 ÷ 4", "1.5"},
      {"5 − 3", "2"},
      {"5 – 3", "2"},
  });
}

TEST(EverydayInputCliTest, PowersAndSigns) {
  expect_answers({
      {"2^3^2", "512"},
      {"-2^2", "-4"},
      {"2^-1", "0.5"},
      {"(-2)^2", "4"},
  });
}

TEST(EverydayInputCliTest, Factorial) {
  expect_answers({
      {"5!", "120"},
      {"0!", "1"},
      {"3! + 1", "7"},
      {"-3!", "-6"},
      {"factorial(5)", "120"},
      {"5.5!", "error", "not an integer"},
      {"factorial(2.5)", "error", "not an integer"},
      {"(-3)!", "error", "argument out of range"},
      {"28!", "3.05e29"},  // past 96 bits: 28 digits (was an error)
      {"3250!", "error", "number too large"},  // past the exponent range
  });
}

TEST(EverydayInputCliTest, ImplicitMultiplication) {
  expect_answers({
      {"2 pi", "6.28"},
      {"2(3 + 4)", "14"},
      {"(4)(6)", "24"},
      {"3 sqrt 16", "12"},
      {"5 apples + 3 pears", "8"},
      // A word between the two: no product, and neither value is dropped.
      {"5 apples (3)", "error", "cannot compute this line"},
      {"5 apples pi", "error", "cannot compute this line"},
  });
  const CliRun variable = run_cli({"x = 3\n2x\n2x + 1\n2x3"});
  EXPECT_EQ(variable.out, "3\n6\n7\n6\n");
}

TEST(EverydayInputCliTest, Percentages) {
  expect_answers({
      {"5% * 8 kg", "0.4 kg"},
      {"50 as % of 200", "25 %"},
      {"50 is what % of 200", "25 %"},
      {"20 as a % of 0", "error", "division by zero"},
  });
}

TEST(EverydayInputCliTest, FunctionsAndConstants) {
  expect_answers({
      {"exp(1)", "2.72"},
      {"log2(8)", "3"},
      {"log10 100", "2"},
      {"log10(100)", "2"},
      {"log 10", "1"},
      {"gcd(12, 18, 8)", "2"},
      {"lcm(4, 6)", "12"},
      {"min(3, 1, 2)", "1"},
      {"max(3, 1, 2)", "3"},
      {"max(3 km, 5 km)", "5 km"},
      {"atan2(1, 1)", "0.79"},
      {"asinh(1)", "0.88"},
      {"acosh(1)", "0"},
      {"atanh(0.5)", "0.55"},
      {"tau", "6.28"},
      {"τ", "6.28"},
      {"phi", "1.62"},
      {"φ", "1.62"},
      {"5 min", "5 min"},        // still minutes: min is a function only when called
      {"255 in exp", "2.55e2"},  // still the representation word
      {"atanh(1)", "error", "argument out of range"},
      {"log10(0)", "error", "argument out of range"},
      {"sqrt(-4)", "error", "argument out of range"},
      {"sqrt(16, 4)", "error", "cannot compute this line"},
  });
}

TEST(EverydayInputCliTest, Angles) {
  expect_answers({
      {"sin(30°)", "0.5"},
      {"sin 30 deg", "0.5"},
      {"cos(60 degrees)", "0.5"},
      {"tan(45°)", "1"},
  });
  expect_answers({{"sin 90", "0.893996663600558"}}, {"-p", "16"});  // a plain number is radians
}

TEST(EverydayInputCliTest, HonestFailures) {
  expect_answers({
      {"oishfod(3)", "error", "unknown function `oishfod`"},
      {"1 + oishfod(3)", "error", "unknown function `oishfod`"},
      // `of` takes a percentage: the reason says so instead of naming nothing.
      {"20 of 50", "error", "cannot apply `of` to a number (write 20% of 50)"},
      // The reason names the piece that failed instead of the whole line.
      {"(1 + 2)) * 3", "error", "unbalanced parentheses: `)` without its `(`"},
  });
}

}  // namespace
}  // namespace ravix::testing
