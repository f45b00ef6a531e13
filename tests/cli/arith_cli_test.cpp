#include <gtest/gtest.h>

#include "support/cli_table.h"

namespace ravix::testing {
namespace {

void check(std::initializer_list<CliCase> cases) { expect_printed({cases.begin(), cases.size()}); }

TEST(ArithCliTest, NumberLiterals) {
  check({
      {"1,234.5 * 2", "2469.0"},
      {"1,234,567.89", "1234567.89"},
      // A comma groups digits only before exactly three (were 123, 1.23 and 0).
      {"1, 2, 3", "error"},
      {"1 000 000", "1000000"},
      {"1.234,5", "error"},
      {"12.5.3", "error"},
      {".25", "0.25"},
      {"3.", "3"},
      {"2.5e3", "2.5e3"},  // the scientific form drops the zeros its scale carries (was 2.500e3)
      {"0b1011", "0b1011"},
      {"0o17", "0o17"},
      {"0O17", "0o17"},
      {"0XFF", "0xff"},
      {"0x10", "0x10"},
      {"0x10 + 0x10", "0x20"},
      {"20x5", "100"},
      // 2^63 is no hexadecimal literal: what is left is 0 times a number.
      {"0x8000000000000000", "0x8000000000000000"},
      {"0x8000000000000000 in decimal", "9223372036854775808"},
  });
}

TEST(ArithCliTest, Representations) {
  check({
      {"255 in hex", "0xff"},
      {"255 in HEX", "0xff"},
      {"255 in binary", "0b11111111"},
      {"255 in octal", "0o377"},
      {"1500 in sci", "1.5e3"},  // the scale's zeros are no digits of the mantissa (was 1.500e3)
      {"0xff in decimal", "255"},
      // The representation attaches to the right operand only; the sum keeps
      // the left operand's.
      {"5 + 3 in hex", "0x8"},  // a conversion applies to all the arithmetic before it (was 8)
  });
}

TEST(ArithCliTest, PrecedenceAndAssociativity) {
  check({
      {"2 + 3 * 4", "14"},
      {"2 * 3 + 4", "10"},
      {"8 - 3 - 2", "3"},
      {"2 ^ 3 ^ 2", "512"},  // a power groups to the right (was 64)
      {"2 * 7 mod 4", "6"},
      {"3 * -4", "-12"},
      {"2x3", "6"},
      {"2 Times 3", "6"},
      {"10 MOD 3", "1"},
      {"2 (3 + 4)", "14"},  // a number before a group multiplies it (was 2)
      {"5 apples", "5"},
  });
}

TEST(ArithCliTest, Operators) {
  check({
      {"0xff + 1", "0x100"},
      {"1 + 0xff", "256"},
      {"10 and 5", "15"},
      {"12 & 10", "8"},
      {"12 | 3", "15"},
      {"6 xor 3", "5"},
      {"1 << 4", "16"},
      {"-16 >> 2", "-4"},
      {"1 << 65", "2"},
      {"5.9 & 7", "5"},
      {"2 ^ 10", "1024"},
      {"2 ^ -1", "0.5"},
      {"0 ^ 0", "1"},
      {"0 ^ -1", "error"},  // 1 / 0 (was 0)
      {"7 / 2", "3.5"},
      {"1 / 3", "0.33"},
      {"10.00 / 2", "5.00"},
      {"7.5 mod 2", "1.5"},
      {"-7 mod 3", "-1"},
  });
}

TEST(ArithCliTest, Failures) {
  check({
      {"1 / 0", "error"},
      {"5 mod 0", "error"},
      {"2 + 1 / 0", "error"},
      {"79228162514264337593543950335 + 1", "7.92e28"},  // past 96 bits: 28 digits (was an error)
      {"2 ^ 4294967296", "error"},
  });
}

TEST(ArithCliTest, PercentagesAndUnits) {
  check({
      {"200 + 10%", "220"},
      {"200 - 10%", "180"},
      {"50 * 10%", "5.0"},
      {"100 / 10%", "10"},
      {"10% + 5%", "10.5 %"},
      {"5 + 3 km", "8 km"},
      {"5 km + 300 m", "5300 m"},
      {"10 km / 2 km", "5"},  // units of one dimension cancel (was 5 km)
  });
}

}  // namespace
}  // namespace ravix::testing
