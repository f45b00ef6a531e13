// Numbers past 2^96 and below 10^-28 from the command line: they keep 28
// significant digits and print in scientific form with the precision's
// digits; powers and periodic functions that have no honest answer say so.

#include <gtest/gtest.h>

#include "support/cli_table.h"

namespace ravix::testing {
namespace {

TEST(WideNumbersCliTest, LiteralsArithmeticAndUnits) {
  expect_answers({
      {"1e30 * 10", "1e31"},
      {"1e29", "1e29"},
      {"1e-40", "1e-40"},
      {"2^100", "1.27e30"},
      {"100!", "9.33e157"},
      {"1234567890123456789012345678901234567890", "1.23e39"},
      {"6.022e23 * 2", "1.2044e24"},
      {"6.022e23 * 1000000", "6.02e29"},
      {"315427679023453451289740 * 927346502937456234523452", "2.93e47"},
      {"184467440737095516160000000000000/2", "9.22e31"},
      {"1e40 / 1e20", "1e20"},  // in the literals' notation
      {"1e30 - 1e30", "0e0"},
      {"10^40 / 10^20", "100000000000000000000"},
      {"-2^100", "-1.27e30"},
      {"1 Gpc in nm", "3.09e34 nm"},
      {"1 pc in nm", "30856775814913672789139379.57 nm"},
      {"1e10000 * 10", "error", "number"},
      {"1e-10000 / 10", "error", "number"},
      {"2^100 in hex", "error"},
      {"today + 1e30 days", "error"},
  });
  expect_answers({{"2^100", "1.2676506002e30"}, {"6.62607015e-34 * 2", "1.32521403e-33"}}, {"-p", "10"});
  expect_answers({{"6.62607015e-34", "6.6e-34"}}, {"-p", "1"});
}

TEST(WideNumbersCliTest, SmallResultsKeepTheirDigits) {
  // Products, quotients and powers of ordinary numbers that fall below 10^-10
  // keep 28 significant digits (they were rounded at 28 places: 0, or two
  // digits for 1 fs in years), and print in scientific form from there down.
  expect_answers({
      {"10^-40", "1e-40"},
      {"1e-20 * 1e-20", "1e-40"},
      {"1 / 3e30", "3.33e-31"},
      {"1 fs in years", "3.17e-23 yr"},
      {"1 eV in joules", "1.6e-19 J"},
      {"6.62607015e-34", "6.63e-34"},
      {"h * 1 Hz", "6.63e-34 J"},
      {"electron mass in g", "9.11e-28 g"},
      {"hbar", "1.05e-34 J\u00b7s"},
      {"proton mass", "1.67e-27 kg"},
      {"atomic mass unit", "1.66e-27 kg"},
      {"exp(-100)", "3.72e-44"},
      {"1 m2 in fm2", "1e30 fm\u00b2"},
      // At 10^-10 and above the plain form and its rounding are as they were.
      {"1 / 3e9", "0.00000000033"},
      {"1/30", "0.03"},
      {"G * 5 kg", "0.00000000033 m\u00b3/s\u00b2"},
  });
  expect_answers({
      {"1 fs in years", "3.170979198376458650431253171e-23 yr"},
      {"1 / 3e10", "3.333333333333333333333333333e-11"},
      {"1 / 3e9", "0.0000000003333333333333333333"},
      {"1/3", "0.3333333333333333333333333333"},
      {"electron mass in g", "9.1093837015e-28 g"},
  }, {"-p", "28"});
}

TEST(WideNumbersCliTest, Functions) {
  expect_answers({
      // A function keeps its argument's notation: these are 10^20, -40 and 230.26.
      {"sqrt(1e40)", "1e20"},
      {"log10(1e-40)", "-4e1"},
      {"ln(1e100)", "2.3026e2"},
      {"sqrt(10^40)", "100000000000000000000"},
      {"log10(10^-40)", "-40"},  // was error: 10^-40 rounded to 0 at 28 places
      {"exp(100)", "2.69e43"},
  });
}

TEST(WideNumbersCliTest, PowersOfNegativeAndZeroBases) {
  expect_answers({
      {"(-8)^(1/3)", "-2"},
      {"(-8)^(2/3)", "4"},
      {"8^(2/3)", "4"},
      {"(-32)^0.2", "-2"},
      {"(-1)^0.5", "error", "out of range"},
      {"(-2)^1.5", "error", "out of range"},
      {"0^-1", "error", "division by zero"},
      {"0^-2", "error", "division by zero"},
      {"(-2)^3", "-8"},
  });
}

TEST(WideNumbersCliTest, PeriodicFunctionsOfLargeArguments) {
  // sin(10^28) = -0.98782910383559900..., cos(10^28) = -0.15554311818707..., tan(10^25) = 1.1161259698177...
  expect_answers({
      {"sin(10^28)", "-0.987829103835599"},
      {"cos(10^28)", "-0.155543118187073"},
      {"tan(10^25)", "1.116125969817747"},
      {"sin(1000000)", "-0.349993502171293"},
  }, {"-p", "15"});
  expect_answers({{"sin(1e30)", "error", "out of range"}, {"sin(30°)", "0.5"}});
}

}  // namespace
}  // namespace ravix::testing
