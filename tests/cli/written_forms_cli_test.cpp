// Percentages, names, functions, constants and literals written the way
// people write them: each row is what ravix-cli prints, and for a failure
// the reason it gives on standard error. Rows that changed an earlier
// answer say what it was.

#include <gtest/gtest.h>

#include <fstream>

#include "support/cli_table.h"

namespace ravix::testing {
namespace {

TEST(WrittenFormsCliTest, PercentOfAPlainNumber) {
  expect_answers({
      // A plain number converted to percent is the fraction (was 0.08 %, the
      // number relabelled).
      {"0.075 as %", "7.5 %"},
      {"150 / 2000 in %", "7.5 %"},  // was 0.08 %
      {"3 TB / 8 TB in %", "37.5 %"},  // was 0.38 %
      {"1/8 in percent", "12.5 %"},
      {"1/3 in %", "33.33 %"},
      {"20% in %", "20 %"},
  });
}

TEST(WrittenFormsCliTest, PercentQuestions) {
  expect_answers({
      {"what % of 2000 is 150", "7.5 %"},  // was 150
      {"what percent of 2000 is 150", "7.5 %"},
      {"150 is what % of 2000", "7.5 %"},
      {"1800 is 120% of what", "1500"},  // was 120 %
      {"what is 15% of 80", "12.00"},
      {"what % of 0 is 150", "error", "division by zero"},
  });
}

TEST(WrittenFormsCliTest, NamesInADocument) {
  const std::string lines[][2] = {
      {"item1 = 10", "10"},
      {"item2 = 20", "20"},
      {"item1 + item2", "30"},  // was 3: the digits were read off the names
      {"total_2024 = 7", "7"},
      {"2 total_2024", "14"},
      // An assigned name is the variable wherever it stands as an operand
      // of its own (x * 2 was an error).
      {"x = 5", "5"},
      {"x * 2", "10"},
      {"x^2 + x", "30"},
      // Between two numbers x multiplies; a unit word right after a number
      // is the unit.
      {"3 x 4", "12"},
      {"2x", "10"},
      {"m = 5", "5"},
      {"m * 2", "10"},
      {"3 m", "3 m"},
      {"10 km / 2 h", "5 km/h"},
      // Text that cannot name a variable is no assignment.
      {"2 + 2 = 5", "error"},
      {"what % of 10 = 5", "50 %"},
  };
  const std::string path = ::testing::TempDir() + "written_forms_names.txt";
  {
    std::ofstream doc(path);
    for (const auto& l : lines) doc << l[0] << "\n";
  }
  const CliRun run = run_cli({"-f", path});
  std::string expected;
  for (const auto& l : lines) expected += l[1] + "\n";
  EXPECT_EQ(run.out, expected);
  EXPECT_NE(run.err.find("cannot assign to `2 + 2`"), std::string::npos) << run.err;
}

TEST(WrittenFormsCliTest, ConstantsInFullDigits) {
  const CliRun run = run_cli({"-p", "28", "elementary charge"});
  // Below 10^-10 in scientific form (was 0.0000000000000000001602176634 C).
  EXPECT_EQ(run.out, "1.602176634e-19 C\n");
}

TEST(WrittenFormsCliTest, Functions) {
  expect_answers({
      // A sign before a function applies to its value.
      {"-sqrt 4", "-2"},
      {"-sin(-pi/2)", "1"},
      {"2 - sqrt 4", "0"},
      {"-exp(0)", "-1"},
      {"3 * -sqrt 4", "-6"},
      // Every one-argument function takes a number without brackets; "exp"
      // as a representation word stays one.
      {"exp 0", "1"},
      {"EXP 0", "1"},
      {"exp 2", "7.39"},
      {"5 in exp", "5e0"},
      {"5 min 30 s", "330 s"},
      {"\u221a144", "12"},  // was 144
      {"\u221a(144)", "12"},
      {"\u221b27", "3"},
      {"2**16", "65536"},
      {"2 ** 3 ** 2", "512"},
      {"round(2.567, 2)", "2.57"},
      {"round(-2.345, 2)", "-2.35"},
      {"round(2.5)", "2"},
      {"round(2.5, -1)", "error", "argument out of range"},
      {"trunc(-2.7)", "-2"},
      {"sign(-3)", "-1"},
      {"gamma(4)", "6"},
      {"gamma(0.5)", "1.77"},
      {"gamma(0)", "error", "argument out of range"},
      {"10 choose 3", "120"},
      {"choose(10, 3)", "120"},
      {"5 nCr 2", "10"},
      {"5 nPr 2", "20"},  // was ₨ 2
      {"permute(5, 2) + 1", "21"},
      {"2 * 10 choose 3", "240"},
      {"choose(2.5, 1)", "error", "not an integer"},
      {"hypot(3, 4)", "5"},
      {"hypot(3 m, 4 m)", "5 m"},
      // A number left over after the argument is an error naming it (was 4).
      {"sqrt 16 4", "error", "unused value `4`"},
      {"sqrt(16) 4", "error", "unused value `4`"},
      // A superscript power before a constant multiplies it (was 2).
      {"2\u00b2pi", "12.57"},
  });
}

TEST(WrittenFormsCliTest, PhysicalConstants) {
  expect_answers({
      {"c * 2 s", "599584916 m"},
      {"speed of light in km/s", "299792.46 km/s"},
      {"c", "299792458 m/s"},
      {"elementary charge", "1.6e-19 C"},  // below 10^-10 in scientific form (was 0.00000000000000000016 C)
      {"1 mol * N_A", "602214076000000000000000"},
      {"avogadro", "602214076000000000000000"},
      {"gas constant", "8.31 J/K"},
      {"G * 5 kg", "0.00000000033 m\u00b3/s\u00b2"},
      {"10 kg * g", "98.07 N"},  // kg·m/s² is the newton
      {"standard gravity", "9.81 m/s\u00b2"},
      // below 10^-10 in scientific form (was 0.0000000000089 ...)
      {"vacuum permittivity", "8.85e-12 A\u00b2\u00b7s\u2074/(kg\u00b7m\u00b3)"},
      {"e", "2.72"},
      // After a number the unit meaning wins.
      {"5 h", "5 h"},
      {"5 g", "5 g"},
      {"60 km/h in m/s", "16.67 m/s"},
      // Below 10^-28: held with all their digits (were errors).
      {"planck constant", "6.63e-34 J\u00b7s"},
      {"h", "6.63e-34 J\u00b7s"},
      {"electron mass", "9.11e-31 kg"},
      {"k_B", "1.38e-23 J/K"},
  });
}

TEST(WrittenFormsCliTest, RadixLiterals) {
  expect_answers({
      {"0B101", "0b101"},  // was 101 B
      {"0b101", "0b101"},
      {"0b101 in decimal", "5"},
      {"0O17 in decimal", "15"},
      {"0X1F in decimal", "31"},
      // A radix prefix glued to digits is no other number (was 0o7, 0b1).
      {"10o7", "error", "number cannot be held"},
      {"10b1", "error", "number cannot be held"},
      {"20x5", "100"},
      {"123_456_789", "123456789"},
      {"0x0000_00ff", "0xff"},
      {"0b1111_0000 in decimal", "240"},
      {"--2", "2"},
      {"3 - - - 1", "2"},
  });
}

}  // namespace
}  // namespace ravix::testing
