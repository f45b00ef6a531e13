// The rule-defining examples of the Decimal type; the broad random coverage
// lives in decimal_fixture_test.cpp.

#include "decimal/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "decimal/decimal_ops.h"
#include "decimal/rounding.h"

namespace ravix::decimal::test {
namespace {

constexpr const char* kMax = "79228162514264337593543950335";  // 2^96 - 1
// The same text that run_op prints when an operation gives no Decimal.
constexpr const char* kFail = "fails";

// On a parse failure the test is marked failed, but a default Decimal is returned, so the
// remaining checks still run.
Decimal dec(std::string_view text) {
  const auto d = Decimal::parse(text);
  EXPECT_TRUE(d.has_value()) << text;
  return d.value_or(Decimal{});
}

std::string text_of(const std::optional<Decimal>& d) { return d ? d->to_string() : kFail; }

struct OpCase {
  const char* op;
  std::vector<std::string> args;
  const char* expected;
};

// An ASSERT here stops the table on a row that run_op cannot run (an unknown op or an operand that
// does not parse), which is a broken row rather than an expected "fails".
void check_table(const std::vector<OpCase>& table) {
  for (const auto& c : table) {
    std::string call = c.op;
    for (const auto& a : c.args) call += " " + a;
    const auto got = run_op(c.op, c.args);
    ASSERT_TRUE(got.has_value()) << "bad table row: " << call;
    EXPECT_EQ(*got, c.expected) << call;
  }
}

// Worked examples: 10.00 / 2 keeps the natural scale 2 − 0 = 2 and gives 5.00. 7 / 2 is inexact at
// scale 0 but exact at scale 1, so it gives 3.5. kMax / 2 is …167.5, a tie at scale 0 that goes to
// the even 168. 0.2 × 50 has scale 1 + 0 and gives 10.0.
TEST(DecimalArithmetic, ResultScaleRules) {
  // kMax + 0.5 is 2^96 − 0.5, which needs 29 integer digits plus one decimal. That is more than
  // the 96-bit mantissa holds, so the result moves to the 28-digit wide form instead of clamping.
  check_table({
      // Division: the natural scale, else the smallest exact one, else 28 places half-even.
      {"div", {"10.00", "2"}, "5.00"},
      {"div", {"7", "2"}, "3.5"},
      {"div", {"20", "100"}, "0.2"},
      {"div", {"10", "0.1"}, "100"},
      {"div", {"1", "8"}, "0.125"},
      {"div", {"1", "-8"}, "-0.125"},
      {"div", {"1", "3"}, "0.3333333333333333333333333333"},
      {"div", {"2", "3"}, "0.6666666666666666666666666667"},
      {"div", {"10", "3"}, "3.3333333333333333333333333333"},
      {"div", {"-1", "3"}, "-0.3333333333333333333333333333"},
      // Below 10^-10 an inexact quotient keeps 28 significant digits in the
      // wide form (these rounded to 0.0000000000000000000000000002 and 0).
      {"div", {"0.0000000000000000000000000003", "2"}, "1.5e-28"},
      {"div", {"0.0000000000000000000000000001", "2"}, "5e-29"},
      {"div", {"1", "3000000000"}, "0.0000000003333333333333333333"},  // above 10^-10: 28 places
      {"div", {"1", "30000000000"}, "3.333333333333333333333333333e-11"},
      {"div", {"1", "-8000000000000"}, "-0.000000000000125"},  // exact at 28 places: as it was
      {"div", {kMax, "2"}, "39614081257132168796771975168"},  // tie at scale 0: to even
      {"div", {kMax, "0.5"}, "1.584563250285286751870879007e29"},  // past 2^96: 28 digits
      {"div", {"0.00", "7"}, "0"},
      {"div", {"1", "0"}, kFail},
      {"div", {"1", "0.000"}, kFail},
      // Multiplication: zero is plain 0; s1 + s2 when it fits, else half-even.
      {"mul", {"0", "2.50"}, "0"},
      {"mul", {"0.2", "50"}, "10.0"},
      {"mul", {"-1.5", "1.5"}, "-2.25"},
      // Below 10^-10 an inexact product keeps its digits (these rounded to
      // 0, 0.0000000000000000000000000002 and 0.0000000000000000000000000002).
      {"mul", {"0.0000000000000000000000000001", "0.5"}, "5e-29"},
      {"mul", {"0.0000000000000000000000000001", "1.5"}, "1.5e-28"},
      {"mul", {"0.0000000000000000000000000025", "0.1"}, "2.5e-28"},
      {"mul", {"0.00000000000000010", "0.000000000010"}, "0.0000000000000000000000000010"},  // exact at 28 places: as it was
      {"mul", {"0.00001234567", "0.0000001"}, "0.000000000001234567"},
      {"mul", {"0.00001234567", "0.0000000000000000000001"}, "1.234567e-27"},
      {"mul", {"0.3333333333333333333333333333", "0.0000000006"}, "0.0000000002000000000000000000"},  // above 10^-10: as it was
      {"mul", {"0.3333333333333333333333333333", "0.0000000003"}, "9.999999999999999999999999999e-11"},
      {"mul", {kMax, "1.0"}, kMax},
      {"mul", {kMax, "2"}, "1.584563250285286751870879007e29"},
      // Addition and subtraction: exact at the larger scale, reduced half-even on overflow.
      {"add", {"1.5", "1.25"}, "2.75"},
      {"sub", {"2.50", "2.5"}, "0.00"},
      {"sub", {"1", "3.5"}, "-2.5"},
      {"add", {kMax, "1"}, "7.922816251426433759354395034e28"},
      {"add", {kMax, "0.4"}, kMax},
      {"add", {kMax, "0.5"}, "7.922816251426433759354395034e28"},  // 2^96 - 0.5 is past the fixed form
      {"add", {"79228162514264337593543950334", "0.5"}, "79228162514264337593543950334"},
      {"add", {"792281625142643375935439503.25", "0.005"}, "792281625142643375935439503.26"},
      {"add", {"792281625142643375935439503.26", "0.005"}, "792281625142643375935439503.26"},
      {"add", {"7922816251426433759354395033.5", "0.25"}, "7922816251426433759354395034"},
      {"sub", {"-79228162514264337593543950335", "1"}, "-7.922816251426433759354395034e28"},
      // Sums worked out in 128 bits, rounded there when past 96, and those
      // of a long mantissa too many places from the other's scale for them.
      {"add", {kMax, "0.000000001"}, kMax},
      {"add", {kMax, "0.0000000001"}, kMax},
      {"sub", {"0.3333333333333333333333333333", "-8"}, "8.333333333333333333333333333"},
      {"add", {"0.6666666666666666666666666667", "7.5"}, "8.166666666666666666666666667"},
      {"sub", {"-0.6666666666666666666666666667", "7.5"}, "-8.166666666666666666666666667"},
      {"add", {"18446744073709551615", "18446744073709551615"}, "36893488147419103230"},
      {"add", {"18446744073709551616", "1"}, "18446744073709551617"},
      {"add", {"-2", "-3.0"}, "-5.0"},
      {"sub", {"0.1", "0.30"}, "-0.20"},
      {"sub", {"-0.1", "-0.30"}, "0.20"},
      {"sub", {"5", "5"}, "0"},
      {"add", {"18446744073709551615", "0.0000000000000000001"}, "18446744073709551615.000000000"},
      {"add", {"1", "0.00000000000000000001"}, "1.00000000000000000001"},
      {"sub", {"1", "0.0000000000000000001"}, "0.9999999999999999999"},
      // Remainder: sign of the dividend, larger scale.
      {"rem", {"-7", "3"}, "-1"},
      {"rem", {"7", "-3"}, "1"},
      {"rem", {"7.5", "2"}, "1.5"},
      {"rem", {"-6", "3.00"}, "0.00"},
      {"rem", {"1", "0.0000000000000000000000000003"}, "0.0000000000000000000000000001"},
      {"rem", {"5", "0"}, kFail},
  });
}

// Plain parsing accepts a leading or trailing point, single underscores between digits, a sign,
// and leading zeros. It turns text past the mantissa into the wide form and refuses every other
// character. Scientific parsing requires an exponent.
TEST(DecimalParse, PlainAndScientific) {
  const std::string max_plus_one = "79228162514264337593543950336";
  // Trace of the 40-digit rows: the first 28 digits are 1234567890123456789012345678, followed by
  // 5 and then zeros, an exact tie, so the even 8 stays. With …677 followed by 5 the odd 7 rounds
  // up to 8, and a trailing 1 puts the third row above the tie, so it rounds up to …679.
  check_table({
      {"parse", {".5"}, "0.5"},
      {"parse", {"5."}, "5"},
      {"parse", {"1_000"}, "1000"},
      {"parse", {"1_000.000_1"}, "1000.0001"},
      {"parse", {"+3.10"}, "3.10"},
      {"parse", {"-0.00"}, "0.00"},
      {"parse", {"007"}, "7"},
      {"parse", {kMax}, kMax},
      {"parse", {max_plus_one}, "7.922816251426433759354395034e28"},
      {"parse", {max_plus_one + ".1"}, "7.922816251426433759354395034e28"},
      // A 40-digit integer keeps 28 digits, rounded half to even.
      {"parse", {"1234567890123456789012345678500000000000"}, "1.234567890123456789012345678e39"},
      {"parse", {"1234567890123456789012345677500000000000"}, "1.234567890123456789012345678e39"},
      {"parse", {"1234567890123456789012345678500000000001"}, "1.234567890123456789012345679e39"},
      // Past 28 places or past the mantissa: half away from zero.
      {"parse", {"0.00000000000000000000000000005"}, "0.0000000000000000000000000001"},
      {"parse", {"-0.00000000000000000000000000005"}, "-0.0000000000000000000000000001"},
      {"parse", {"0.00000000000000000000000000004"}, "0.0000000000000000000000000000"},
      {"parse", {"1.23456789012345678901234567895"}, "1.2345678901234567890123456790"},
      {"parse", {"9.99999999999999999999999999995"}, "10.000000000000000000000000000"},
      {"parse", {"7922816251426433759354395033.55"}, "7922816251426433759354395034"},
      {"parse", {"79228162514264337593543950335.4"}, kMax},
      {"parse", {"79228162514264337593543950335.5"}, "7.922816251426433759354395034e28"},
      // Malformed text.
      {"parse", {"12.5.3"}, kFail},
      {"parse", {"."}, kFail},
      {"parse", {"-"}, kFail},
      {"parse", {"_1"}, kFail},
      {"parse", {"1_"}, kFail},
      {"parse", {"1__0"}, kFail},
      {"parse", {"1_.5"}, kFail},
      {"parse", {"1 000"}, kFail},
      {"parse", {"1,000"}, kFail},
      {"parse", {"--1"}, kFail},
      {"parse", {"\xd9\xa1\xd9\xa2"}, kFail},  // Arabic-Indic digits
      {"parse", {"\xef\xbc\x91"}, kFail},      // fullwidth 1
      // Scientific: exact or nothing.
      {"parse_scientific", {"1e3"}, "1000"},
      {"parse_scientific", {"2.5e3"}, "2500"},
      {"parse_scientific", {"1.000E2"}, "100.0"},
      {"parse_scientific", {"1.5e-3"}, "0.0015"},
      {"parse_scientific", {"1e+2"}, "100"},
      {"parse_scientific", {"-1_0e1"}, "-100"},
      {"parse_scientific", {"1e-28"}, "0.0000000000000000000000000001"},
      {"parse_scientific", {"1e28"}, "10000000000000000000000000000"},
      // Past the fixed form: the wide form, up to exponent 10000.
      {"parse_scientific", {"1e-29"}, "1e-29"},
      {"parse_scientific", {"1e29"}, "1e29"},
      {"parse_scientific", {"1.55e-27"}, "1.55e-27"},
      {"parse_scientific", {"8e28"}, "8e28"},
      {"parse_scientific", {"6.62607015e-34"}, "6.62607015e-34"},
      {"parse_scientific", {"-2.50e40"}, "-2.5e40"},
      {"parse_scientific", {"9.9999999999999999999999999999e10000"}, kFail},  // rounds to 1e10001
      {"parse_scientific", {"9.99e10000"}, "9.99e10000"},
      {"parse_scientific", {"1e-10000"}, "1e-10000"},
      {"parse_scientific", {"1e-10001"}, kFail},
      {"parse_scientific", {"1e99999999999999999999"}, kFail},
      {"parse_scientific", {"1e"}, kFail},
      {"parse_scientific", {"e5"}, kFail},
      {"parse_scientific", {"1e5.0"}, kFail},
      {"parse_scientific", {"1 e5"}, kFail},
      {"parse_scientific", {"15"}, kFail},
  });
  // Empty text is refused by both parsers.
  EXPECT_FALSE(Decimal::parse("").has_value());
  EXPECT_FALSE(Decimal::parse_scientific("").has_value());
}

TEST(DecimalRounding, PlacesAndDirections) {
  struct Case {
    const char* value;
    uint32_t places;
    const char* half_even;
    const char* half_away;
  };
  const Case cases[] = {
      {"2.5", 0, "2", "3"},
      {"3.5", 0, "4", "4"},
      {"-2.5", 0, "-2", "-3"},
      {"2.345", 2, "2.34", "2.35"},
      {"-2.345", 2, "-2.34", "-2.35"},
      {"0.125", 2, "0.12", "0.13"},
      {"2.3451", 2, "2.35", "2.35"},
      {"2.999", 2, "3.00", "3.00"},
      {"2.5", 3, "2.5", "2.5"},
      {"-0.001", 2, "0.00", "0.00"},
      {kMax, 0, kMax, kMax},
      {"7.9228162514264337593543950335", 27, "7.922816251426433759354395034",
       "7.922816251426433759354395034"},
  };
  // Each row is parsed afresh for each direction, so one rounding cannot affect the other.
  for (const auto& c : cases) {
    EXPECT_EQ(dec(c.value).round_half_even(c.places).to_string(), c.half_even) << c.value;
    EXPECT_EQ(dec(c.value).round_half_away(c.places).to_string(), c.half_away) << c.value;
  }

  // trunc goes toward zero, floor down and ceil up; -0.5 shows all three apart (0, -1, 0).
  struct Whole {
    const char* value;
    const char* trunc;
    const char* floor;
    const char* ceil;
    bool fraction;
  };
  const Whole wholes[] = {
      {"2.7", "2", "2", "3", true},
      {"-2.7", "-2", "-3", "-2", true},
      {"5.000", "5", "5", "5", false},
      {"-0.5", "0", "-1", "0", true},
      {"0.0000000000000000000000000001", "0", "0", "1", true},
  };
  // The smallest positive fixed value has a ceiling of 1, so ceil does not lose fractions of any
  // size.
  for (const auto& w : wholes) {
    EXPECT_EQ(dec(w.value).trunc().to_string(), w.trunc) << w.value;
    EXPECT_EQ(dec(w.value).floor().to_string(), w.floor) << w.value;
    EXPECT_EQ(dec(w.value).ceil().to_string(), w.ceil) << w.value;
    EXPECT_EQ(dec(w.value).has_fraction(), w.fraction) << w.value;
  }
}

TEST(DecimalCompare, NumericOrder) {
  // Equality is numeric, so 2.50 equals 2.5, while identical() also compares the scale and tells
  // them apart.
  EXPECT_EQ(dec("2.50"), dec("2.5"));
  EXPECT_FALSE(dec("2.50").identical(dec("2.5")));
  EXPECT_EQ(dec("-0.00"), dec("0"));
  // Negating zero gives no "-0".
  EXPECT_EQ(dec("0").neg().to_string(), "0");
  // Ascending, across signs, scales and magnitudes.
  const char* ascending[] = {"-79228162514264337593543950335",
                             "-1.5",
                             "-1.49",
                             "-0.0000000000000000000000000001",
                             "0",
                             "0.0000000000000000000000000001",
                             "1",
                             "1.0000000000000000000000000001",
                             "7922816251426433759354395033.5",
                             kMax};
  // Each adjacent pair is checked with both < and >, so both operators must agree along the whole
  // chain.
  for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
    EXPECT_LT(dec(ascending[i]), dec(ascending[i + 1]))
        << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(dec(ascending[i + 1]), dec(ascending[i]));
  }
}

// Conversion from double takes the shortest decimal text that reads back as the same double (0.1 +
// 0.2 gives …04). Small values are held to 28 places: the 1.22e-16 row keeps 15 zeros plus 13
// digits. Tiny or huge values go to the wide form, and infinity and NaN give nothing.
TEST(DecimalConvert, Doubles) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {0.92, "0.92"},
      {std::sin(90.0), "0.8939966636005579"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-2.5, "-2.5"},
      {1e20, "100000000000000000000"},
      {1e-5, "0.00001"},
      {1.2246467991473532e-16, "0.0000000000000001224646799147"},
      {1e-300, "1e-300"},
      {-0.0, "0"},
      {7.5e28, "75000000000000000000000000000"},
      {1e29, "1e29"},
      {std::numeric_limits<double>::infinity(), kFail},
      {std::numeric_limits<double>::quiet_NaN(), kFail},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text_of(Decimal::from_double(c.value)), c.expected) << c.value;

  // These to_double results are the nearest doubles, so exact equality holds.
  EXPECT_EQ(dec("0.1").to_double(), 0.1);
  EXPECT_EQ(dec("-2.50").to_double(), -2.5);
  EXPECT_EQ(dec(kMax).to_double(), 79228162514264337593543950335.0);
}

// Operations with an operand in the wide form, or past the fixed one.
TEST(DecimalWide, ArithmeticAcrossTheRange) {
  check_table({
      {"add", {"1e30", "1"}, "1e30"},
      {"sub", {"1e30", "1e30"}, "0"},
      {"add", {"1e-40", "-1e-40"}, "0"},
      {"add", {"1", "1e-40"}, "1"},
      {"sub", {"1e30", "1e-40"}, "1e30"},  // far apart: the smaller only rounds
      {"add", {"9999999999999999999999999999e30", "5e29"}, "1e58"},
      {"mul", {"1e-40", "1e40"}, "1"},
      {"mul", {"1.5e-20", "2e-20"}, "3e-40"},  // was 0 at 28 places
      {"mul", {"1.5e-40", "2"}, "3e-40"},
      {"mul", {"1e5000", "1e5001"}, kFail},
      {"mul", {"1e-5000", "1e-5001"}, kFail},
      {"div", {"1e40", "1e20"}, "100000000000000000000"},
      {"div", {"1", "3e40"}, "3.333333333333333333333333333e-41"},
      {"div", {"2e-40", "4e-40"}, "0.5"},
      {"div", {"1e40", "0"}, kFail},
      {"rem", {"1e40", "7"}, "4"},
      {"rem", {"-1e40", "7"}, "-4"},
      {"rem", {"5", "1e40"}, "5"},
      {"sqrt", {"1e40"}, "100000000000000000000"},
      {"sqrt", {"1e41"}, "316227766016837933199.8893544"},
      {"sqrt", {"4e-40"}, "0.00000000000000000002"},
      {"sqrt", {"4e-60"}, "2e-30"},
      {"log10", {"1e-40"}, "-40"},
      {"log10", {"1e10000"}, "10000"},
      {"ln", {"1e10000"}, "23025.850929940456840179914547"},
      {"exp", {"1e-40"}, "1"},
      {"asinh", {"1e-40"}, "1e-40"},
      {"atanh", {"-1e-40"}, "-1e-40"},
      {"pow", {"1e40", "0.5"}, "100000000000000000000"},
      {"pow", {"1e-40", "-1"}, "1e40"},
      {"pow", {"1e30", "3"}, "1e90"},
      {"factorial", {"1e30"}, kFail},
      {"gcd", {"1e30", "10"}, kFail},
  });
}

// Wide values order against fixed ones across the full range, and 1e30 equals its 31-digit fixed
// spelling.
TEST(DecimalWide, ComparisonRoundingAndConversions) {
  const auto sci = [](const char* s) { return Decimal::parse_scientific(s).value(); };
  EXPECT_LT(sci("1e-40"), sci("1e-39"));
  EXPECT_LT(sci("-1e30"), dec("-79228162514264337593543950335"));
  EXPECT_GT(sci("1e30"), dec(kMax));
  EXPECT_GT(sci("1e-40"), Decimal{});
  EXPECT_EQ(sci("1e30"), dec("1000000000000000000000000000000"));
  EXPECT_TRUE(sci("1.5e-30").is_wide());
  EXPECT_FALSE(sci("1.5e20").is_wide());

  EXPECT_EQ(sci("1e-40").round_half_even(0).to_string(), "0");
  EXPECT_EQ(sci("1e-40").ceil().to_string(), "1");
  EXPECT_EQ(sci("-1e-40").floor().to_string(), "-1");
  // 1.23456e-30 has its digit 1 at place 30, so 32 places keep 1.23, and the next digit 4 rounds
  // down. At 33 places the dropped part is 56, which is above half, so 1.234 becomes 1.235.
  EXPECT_EQ(sci("1.23456e-30").round_half_away(32).to_string(), "1.23e-30");
  EXPECT_EQ(sci("1.23456e-30").round_half_away(33).to_string(), "1.235e-30");
  EXPECT_EQ(sci("1e30").trunc().to_string(), "1e30");
  EXPECT_FALSE(sci("1e30").has_fraction());
  EXPECT_TRUE(sci("1e-30").has_fraction());
  // 1e30 is past the int64 range, so to_int64 gives nothing.
  EXPECT_EQ(sci("1e30").to_int64(), std::nullopt);
  EXPECT_EQ(sci("-2.5e300").to_double(), -2.5e300);
  EXPECT_EQ(sci("2.5e-300").to_double(), 2.5e-300);
  EXPECT_EQ(sci("6.62607015e-34").exponent(), -34);
  EXPECT_EQ(sci("1e30").neg().to_string(), "-1e30");
}

// x mod 2π for the periodic functions: exact to the 28 places for the
// largest fixed-form arguments.
TEST(DecimalWide, ReductionByTheFullTurn) {
  // 10^28 mod 2π = 4.55621174094418072605... (80-digit reference)
  EXPECT_EQ(dec("10000000000000000000000000000").rem_two_pi()->round_half_even(12).to_string(),
            "4.556211740944");
  // The remainder keeps the dividend's sign: -7 + 2π ≈ -0.7168.
  EXPECT_EQ(dec("-7").rem_two_pi()->round_half_even(12).to_string(), "-0.716814692820");
  // Arguments past the fixed form give nothing instead of a reduced value.
  EXPECT_EQ(Decimal::parse_scientific("1e30")->rem_two_pi(), std::nullopt);
}

// from_int and from_uint must cover both ends of the 64-bit ranges exactly.
TEST(DecimalConvert, Integers) {
  EXPECT_EQ(Decimal::from_int(std::numeric_limits<int64_t>::min()).to_string(),
            "-9223372036854775808");
  EXPECT_EQ(Decimal::from_uint(std::numeric_limits<uint64_t>::max()).to_string(),
            "18446744073709551615");
  struct Case {
    const char* value;
    std::optional<int64_t> expected;
  };
  const Case cases[] = {
      {"5.00", 5},
      {"-42", -42},
      {"5.5", std::nullopt},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {"-9223372036854775809", std::nullopt},
      {"-12.000", -12},
      {"0.001", std::nullopt},
      // A mantissa past 64 bits with digits after the point.
      {"9223372036854775807.00", std::numeric_limits<int64_t>::max()},
      {"9223372036854775807.01", std::nullopt},
      {"-9223372036854775808.000", std::numeric_limits<int64_t>::min()},
  };
  // A value converts only when it is integral and inside int64, whatever its scale; trailing zero
  // decimals do not count as a fraction.
  for (const auto& c : cases) EXPECT_EQ(dec(c.value).to_int64(), c.expected) << c.value;

  // Three all-ones 32-bit words make the mantissa 2^96 − 1; with the sign set and scale 28 it
  // prints as -7.92….
  const auto parts = Decimal::from_parts(0xffffffffu, 0xffffffffu, 0xffffffffu, true, 28);
  ASSERT_TRUE(parts.has_value());
  EXPECT_EQ(parts->to_string(), "-7.9228162514264337593543950335");
  EXPECT_EQ(parts->mantissa_digits(), "79228162514264337593543950335");
  // A default Decimal has no mantissa digits at all, not "0".
  EXPECT_EQ(Decimal{}.mantissa_digits(), "");
  // Scale 29 is refused, so 28 is the largest scale from_parts accepts.
  EXPECT_FALSE(Decimal::from_parts(1, 0, 0, false, 29).has_value());
}

// Expected values are the exact results rounded to the type (Python decimal, 60 digits).
TEST(DecimalMath, KnownConstants) {
  // Worked bounds: 2^95 = 39614081257132168796771975168 still fits the mantissa, and 2^96 is past
  // it, so it gives 28 wide digits. exp(66.54) lies just below 2^96 and exp(66.55) just above. An
  // exponent of 0.3333 is 3333/10000, whose denominator is even, so a negative base fails.
  check_table({
      {"sqrt", {"16"}, "4"},
      {"sqrt", {"16.00"}, "4.0"},
      {"sqrt", {"2.25"}, "1.5"},
      {"sqrt", {"0.0000000000000000000000000001"}, "0.00000000000001"},
      {"sqrt", {"2"}, "1.4142135623730950488016887242"},
      {"sqrt", {"0.4"}, "0.6324555320336758663997787089"},
      {"sqrt", {kMax}, "281474976710656"},
      {"sqrt", {"-4"}, kFail},
      {"ln", {"2"}, "0.6931471805599453094172321215"},
      {"ln", {"10"}, "2.3025850929940456840179914547"},
      {"ln", {"0.5"}, "-0.6931471805599453094172321215"},
      {"ln", {"1.00"}, "0"},
      {"ln", {"1.0000000000000000000000000001"}, "0.0000000000000000000000000001"},
      {"ln", {"0.0000000000000000000000000001"}, "-64.472382603833279152503760731"},
      {"ln", {kMax}, "66.54212933375474970405428366"},
      {"ln", {"0"}, kFail},
      {"ln", {"-1"}, kFail},
      {"exp", {"1"}, "2.7182818284590452353602874714"},
      {"exp", {"-1"}, "0.3678794411714423215955237702"},
      {"exp", {"10"}, "22026.465794806716516957900645"},
      {"exp", {"66"}, "46071866343312915426773184428"},
      {"exp", {"-0.0000000000000000000000000001"}, "0.9999999999999999999999999999"},
      {"exp", {"0.000"}, "1"},
      {"exp", {"-100"}, "3.720075976020835962959695804e-44"},  // was 0
      {"exp", {"-30000"}, "0"},  // past the exponent range: rounded at 28 places
      {"exp", {"66.54"}, "79059638798788584952064873905"},  // just below 2^96
      {"exp", {"66.55"}, "7.985420137833038585620606722e28"},  // past 2^96: 28 digits
      {"exp", {"67"}, "1.252363170842213780513521961e29"},
      {"exp", {"23025"}, "4.270176462662951634812865931e9999"},
      {"exp", {"23026"}, "1.160754308277022607708778008e10000"},
      {"exp", {"23030"}, kFail},  // past the exponent 10000
      {"exp", {"1000000"}, kFail},
      // Power: special cases, integral exponents, then e^(b ln|a|); a negative
      // base only to p/q with an odd q.
      {"pow", {"0", "0"}, "1"},
      {"pow", {"0", "-1"}, kFail},  // 1 / 0
      {"pow", {"0", "-0.5"}, kFail},
      {"pow", {"1.00", "12345.5"}, "1"},
      {"pow", {"2.50", "1"}, "2.50"},
      {"pow", {"2", "10"}, "1024"},
      {"pow", {"2", "2.0"}, "4"},
      {"pow", {"1.5", "2"}, "2.25"},
      {"pow", {"-2", "3"}, "-8"},
      {"pow", {"2", "-1"}, "0.5"},
      {"pow", {"10", "-2"}, "0.01"},
      {"pow", {"3", "-1"}, "0.3333333333333333333333333333"},
      {"pow", {"7", "-3"}, "0.0029154518950437317784256560"},
      {"pow", {"0.5", "-60"}, "1152921504606846976"},
      {"pow", {"1.1", "30"}, "17.449402268886407318558803754"},
      {"pow", {"2", "95"}, "39614081257132168796771975168"},
      {"pow", {"2", "96"}, "7.922816251426433759354395034e28"},
      {"pow", {"2", "100"}, "1.267650600228229401496703205e30"},
      {"pow", {"2", "-100"}, "7.888609052210118054117285653e-31"},  // was 0.0000000000000000000000000000
      {"pow", {"0.5", "100"}, "7.888609052210118054117285653e-31"},
      {"pow", {"10", "-40"}, "1e-40"},
      {"pow", {"0.10", "15"}, "0.0000000000000010000000000000"},  // exact: repeated multiplication's scale
      {"pow", {"3", "-30000"}, "0.0000000000000000000000000000"},  // past the exponent range
      {"pow", {"0.0000000000000000000000000001", "-2"}, "1e56"},
      {"pow", {"10", "10000"}, "1e10000"},
      {"pow", {"10", "10001"}, kFail},
      {"pow", {"1.0000000001", "4294967295"}, "1.5364840617993382858681836387"},
      {"pow", {"1.0000000001", "-4294967295"}, "0.6508365591693316110574607473"},
      {"pow", {"1", "4294967296"}, "1"},
      {"pow", {"2", "4294967296"}, kFail},
      {"pow", {"0", "-4294967296"}, kFail},
      {"pow", {"2", "0.5"}, "1.4142135623730950488016887242"},
      {"pow", {"4", "0.5"}, "2"},
      {"pow", {"2", "-0.5"}, "0.7071067811865475244008443621"},
      {"pow", {"10", "2.5"}, "316.22776601683793319988935444"},
      {"pow", {"-8", "0.3333333333333333333333333333"}, "-2"},  // 1/3 as division writes it
      {"pow", {"-8", "0.6666666666666666666666666667"}, "4"},
      {"pow", {"8", "0.6666666666666666666666666667"}, "4"},
      {"pow", {"-32", "0.2"}, "-2"},
      {"pow", {"-32", "-0.4"}, "0.25"},
      {"pow", {"-1", "0.5"}, kFail},
      {"pow", {"-2", "1.5"}, kFail},
      {"pow", {"-8", "0.3333"}, kFail},  // 3333/10000: an even root
      {"pow", {"10", "28.5"}, "31622776601683793319988935444"},
      {"pow", {"10", "29.5"}, "3.162277660168379331998893544e29"},
  });
}

// Expected values: the exact results (mpmath, 90 digits) rounded half to even
// at the largest scale that fits, trailing zeros dropped.
TEST(DecimalMath, LogarithmsAndInverseFunctions) {
  // Exact logarithms such as log2(8) and log10(0.001) come out as plain integers. Arguments
  // outside each function's domain (zero or negative for the logs, below 1 for acosh, ±1 and
  // beyond for atanh) give nothing.
  check_table({
      {"log2", {"8"}, "3"},
      {"log2", {"10"}, "3.3219280948873623478703194295"},
      {"log2", {"0.5"}, "-1"},
      {"log2", {"0"}, kFail},
      {"log10", {"100"}, "2"},
      {"log10", {"2"}, "0.3010299956639811952137388947"},
      {"log10", {"0.001"}, "-3"},
      {"log10", {kMax}, "28.898879583742194740518933894"},
      {"log10", {"-10"}, kFail},
      {"asinh", {"1"}, "0.881373587019543025232609325"},
      {"asinh", {"-2.5"}, "-1.6472311463710957106248586104"},
      {"asinh", {"0.0000000001"}, "0.0000000001"},
      {"asinh", {kMax}, "67.235276514314695013471515781"},
      {"asinh", {"0"}, "0"},
      {"acosh", {"2"}, "1.3169578969248167086250463473"},
      {"acosh", {"1.0000000000000000000000000001"}, "0.000000000000014142135623731"},
      {"acosh", {"1"}, "0"},
      {"acosh", {"0.99"}, kFail},
      {"atanh", {"0.5"}, "0.5493061443340548456976226185"},
      {"atanh", {"-0.9999999999999999999999999999"}, "-32.582764892196612230960496426"},
      {"atanh", {"0.0000000000000000000000000001"}, "0.0000000000000000000000000001"},
      {"atanh", {"1"}, kFail},
      {"atanh", {"-1.5"}, kFail},
      // atan2(y, x): every quadrant and both axes.
      {"atan2", {"1", "1"}, "0.7853981633974483096156608458"},
      {"atan2", {"1", "-1"}, "2.3561944901923449288469825375"},
      {"atan2", {"-1", "-1"}, "-2.3561944901923449288469825375"},
      {"atan2", {"3", "4"}, "0.6435011087932843868028092287"},
      {"atan2", {"1", "0"}, "1.5707963267948966192313216916"},
      {"atan2", {"-1", "0"}, "-1.5707963267948966192313216916"},
      {"atan2", {"0", "-3"}, "3.1415926535897932384626433833"},
      {"atan2", {"0", "5"}, "0"},
      {"atan2", {"0", "0"}, "0"},
      {"atan2", {"1", "0.0000000000000000000000000001"}, "1.5707963267948966192313216915"},
      {"atan2", {"0.0000000000000000000000000001", kMax}, "0"},
  });
}

// 27! = 10888869450418352160768000000 is below 2^96 and stays fixed, while 28! goes wide. gcd and
// lcm accept integral operands at any scale (12.0), refuse fractions, and lcm fails instead of
// going wide when the result is past the mantissa.
TEST(DecimalMath, WholeNumberFunctions) {
  check_table({
      {"factorial", {"0"}, "1"},
      {"factorial", {"5"}, "120"},
      {"factorial", {"5.00"}, "120"},
      {"factorial", {"27"}, "10888869450418352160768000000"},
      {"factorial", {"28"}, "3.04888344611713860501504e29"},
      {"factorial", {"100"}, "9.332621544394415268169923886e157"},
      {"factorial", {"3248"}, "1.973634253086042531204708003e9997"},
      {"factorial", {"3249"}, "6.412337688276552183884096303e10000"},
      {"factorial", {"3250"}, kFail},  // past the exponent 10000
      {"factorial", {kMax}, kFail},
      {"factorial", {"-1"}, kFail},
      {"factorial", {"2.5"}, kFail},
      {"gcd", {"1071", "462"}, "21"},
      {"gcd", {"-12", "18"}, "6"},
      {"gcd", {"0", "7"}, "7"},
      {"gcd", {"0", "0"}, "0"},
      {"gcd", {"12.0", "8"}, "4"},
      {"gcd", {"1.5", "3"}, kFail},
      {"lcm", {"4", "6"}, "12"},
      {"lcm", {"-4", "6"}, "12"},
      {"lcm", {"0", "6"}, "0"},
      {"lcm", {kMax, "1"}, kMax},
      {"lcm", {kMax, "2"}, kFail},
      {"lcm", {"2", "0.5"}, kFail},
  });
}

// Prefixed literals hold every integer of the mantissa, and print back.
TEST(DecimalRadix, FullRangeBothWays) {
  // 24 hex f's or 32 octal 7s are exactly 96 one-bits, which is kMax. A 1 followed by 24 hex zeros
  // or 32 octal zeros is 2^96 and is refused. Leading zeros do not count toward the limit.
  struct Case {
    const char* digits;
    unsigned radix;
    const char* value;  // kFail: no number
  };
  const Case cases[] = {
      {"ff", 16, "255"},
      {"FF", 16, "255"},
      {"8000000000000000", 16, "9223372036854775808"},
      {"ffffffffffffffff", 16, "18446744073709551615"},
      {"ffffffffffffffffffffffff", 16, kMax},
      {"000000ffffffffffffffffffffffff", 16, kMax},
      {"1000000000000000000000000", 16, kFail},
      {"17", 8, "15"},
      {"77777777777777777777777777777777", 8, kMax},
      {"100000000000000000000000000000000", 8, kFail},
      {"8", 8, kFail},
      {"1011", 2, "11"},
      {"2", 2, kFail},
      {"", 16, kFail},
      {"g", 16, kFail},
  };
  for (const auto& c : cases) {
    const auto d = Decimal::parse_radix(c.digits, c.radix);
    EXPECT_EQ(text_of(d), c.value) << c.digits << " radix " << c.radix;
    if (!d) continue;
    // The expected round trip is the input in lower case with its leading zeros removed. std::min
    // with size − 1 keeps the last character, so an all-zero text would keep a single "0".
    std::string digits = c.digits;
    for (char& ch : digits) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    EXPECT_EQ(d->radix_digits(c.radix), digits) << c.digits;
  }
  // Printing in a radix uses the magnitude of the integer part only: -255.9 gives ff and 0.5 gives
  // 0.
  EXPECT_EQ(dec("-255.9").radix_digits(16), "ff");
  EXPECT_EQ(dec("0.5").radix_digits(2), "0");
}

TEST(DecimalMath, IntegerPowerEdges) {
  EXPECT_EQ(text_of(dec("0").powi(-1)), kFail);
  EXPECT_EQ(text_of(dec("0").powi(0)), "1");
  // The int64 minimum has a magnitude that int64 cannot hold; the exponent is even, so the result
  // is 1.
  EXPECT_EQ(text_of(dec("-1").powi(std::numeric_limits<int64_t>::min())), "1");
  // 0.5 raised to the largest exponent underflows to zero at 28 places instead of failing.
  EXPECT_EQ(text_of(dec("0.5").powi(std::numeric_limits<int64_t>::max())),
            "0.0000000000000000000000000000");
  // Repeated multiplication would give scale 100, which is held at 28.
  EXPECT_EQ(text_of(dec("1.0").powi(100)), "1.0000000000000000000000000000");
}

}  // namespace
}  // namespace ravix::decimal::test

namespace ravix::decimal::test {
namespace {

// The digit count read from the bit length, held to counting the digits
// at every power of ten and every power of two across 128 bits, and one
// either side of each.
TEST(DecimalDigits, CountAtEveryPowerOfTenAndTwo) {
  // The reference count divides by ten until nothing is left, so 0 has 0 digits, matching
  // decimal_digits(0).
  auto count = [](u128 v) {
    int n = 0;
    for (; v != 0; v /= 10) ++n;
    return n;
  };
  EXPECT_EQ(decimal_digits(0), 0);
  std::vector<u128> values;
  // Each power of ten from kPow10, and one either side of it, checks the boundaries where the
  // digit count changes.
  for (int k = 0; k <= kMaxPow10; ++k) values.insert(values.end(), {kPow10[k] - 1, kPow10[k], kPow10[k] + 1});
  for (int b = 0; b < 128; ++b) {
    // For b = 0, p − 1 is 0; zero is skipped below because it is checked on its own above.
    const u128 p = u128{1} << b;
    values.insert(values.end(), {p - 1, p, p + 1});
  }
  // The all-ones value is the largest 128-bit number, past every listed power.
  values.push_back(~u128{0});
  for (const u128 v : values) {
    if (v != 0) {
      // The value is printed as a double because the stream has no output for u128.
      EXPECT_EQ(decimal_digits(v), count(v)) << static_cast<double>(v);
    }
  }
}

}  // namespace
}  // namespace ravix::decimal::test
