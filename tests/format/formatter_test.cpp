/*
 * Checks how Formatter turns values into display text: numbers at a given precision and
 * representation, numbers with unit formats, datetimes, and values that give no text. Each test
 * builds a Formatter over a shared UnitManager, or over none, and compares format(value,
 * precision) with the expected string, or with an empty optional where no text is produced.
 * Numbers come from decimal strings through small helpers that can also set a representation code,
 * so one table covers many cases.
 */
#include <gtest/gtest.h>

#include <random>

#include "format/formatter.h"

namespace ravix::format {
namespace {

using model::Value;

// Dereferences the parse result without a check, so each test string must be a valid decimal; a
// repr of 0 keeps the value's default representation.
Value num(const char* s, int64_t repr = 0) {
  Value v = Value{}.with_number(*Decimal::parse(s));
  if (repr) v.set_repr(static_cast<model::Repr>(repr));
  return v;
}

TEST(FormatterTest, NumbersAndRepresentations) {
  auto units = std::make_shared<units::UnitManager>();
  Formatter f(units);
  // Precision is the count of digits kept after the point.
  struct Case {
    Value value;
    uint32_t precision;
    const char* text;
  };
  // Rounding is half away from zero, so 2.345 gives 2.35 and -2.5 at precision 0 gives -3. A
  // result that rounds up keeps its padded digits (2.999 gives 3.00), while a shorter exact value
  // is not padded (2.5 stays 2.5). Repr 3 cases expect 0x text, 2 expect 0b and 4 expect 0o, as
  // the table shows.
  const Case cases[] = {
      {num("0.3333333333333333333333333333"), 2, "0.33"},
      {num("0.6666666666666666666666666667"), 2, "0.67"},
      {num("2.5"), 2, "2.5"},
      {num("5"), 2, "5"},
      {num("2.999"), 2, "3.00"},
      // A non-zero number never prints as zero: below the precision it keeps
      // two significant digits (it printed 0.00 before).
      {num("-0.001"), 2, "-0.001"},
      {num("0.003"), 2, "0.003"},
      {num("0.000123456"), 2, "0.00012"},
      {num("0.0015"), 2, "0.0015"},
      {num("0.00996"), 2, "0.01"},
      // Below 10^-10 the scientific form with the precision's digits after
      // the first (1e-28 printed as 0.0000000000000000000000000001).
      {num("0.0000000000000000000000000001"), 2, "1e-28"},
      {num("-0.0000000000000000001602176634"), 2, "-1.6e-19"},
      {num("0.0000000000999"), 2, "9.99e-11"},
      {num("0.0000000000999"), 0, "1e-10"},
      {num("0.0000000001"), 2, "0.0000000001"},
      {num("0.00000000015"), 2, "0.00000000015"},
      {num("0.0000000000000000001602176634", 1), 2, "1.6e-19"},
      {num("0.0000000000000000001602176634", 3), 2, "0x0"},
      {num("0.4"), 0, "0.4"},
      {num("0.004"), 2, "0.004"},
      {num("0.005"), 2, "0.01"},
      {num("0.000"), 2, "0.00"},
      {num("2.345"), 2, "2.35"},
      {num("-2.345"), 2, "-2.35"},
      {num("2.5"), 0, "3"},
      {num("-2.5"), 0, "-3"},
      {num("255", 3), 2, "0xff"},
      {num("5.7", 3), 2, "0x5"},
      {num("5.7", 3), 0, "0x6"},
      // Sign and magnitude over the whole range (was the 64-bit two's
      // complement, which reads back as another number).
      {num("-1", 3), 2, "-0x1"},
      {num("-255.5", 3), 0, "-0x100"},
      {num("18446744073709551616", 3), 2, "0x10000000000000000"},
      {num("79228162514264337593543950335", 3), 2, "0xffffffffffffffffffffffff"},
      {num("79228162514264337593543950335", 4), 2, "0o77777777777777777777777777777777"},
      {num("-0.5", 3), 2, "0x0"},
      {num("10", 2), 2, "0b1010"},
      {num("8", 4), 2, "0o10"},
      {num("100000000000000000000", 2), 2, "0b1010110101111000111010111100010110101100011000100000000000000000000"},
      {num("12345", 1), 2, "1.2345e4"},
      {num("1000", 1), 2, "1e3"},
      {num("123.40", 1), 2, "1.234e2"},  // the scale's zeros are no digits here
      {num("0.05", 1), 2, "5e-2"},
      {num("-2.5", 1), 2, "-2.5e0"},
      {num("0.001", 1), 2, "1e-3"},
      {num("0", 1), 2, "0e0"},
  };
  // Streams the value's own text into the failure message, so a failing row can be found without
  // an index.
  for (const Case& c : cases) EXPECT_EQ(f.format(c.value, c.precision), c.text) << c.value.to_string();
}

// Past 2^96 and below 10^-28: the precision's digits after the first, rounded
// half away from zero, without trailing zeros; no digits in another radix.
TEST(FormatterTest, WideNumbersInScientificForm) {
  auto units = std::make_shared<units::UnitManager>();
  Formatter f(units);
  // Builds values through parse_scientific, so magnitudes outside the plain decimal strings of the
  // first test can be written as mantissa and exponent.
  const auto sci = [](const char* s, int64_t repr = 0) {
    Value v = Value{}.with_number(*Decimal::parse_scientific(s));
    if (repr) v.set_repr(static_cast<model::Repr>(repr));
    return v;
  };
  struct Case {
    Value value;
    uint32_t precision;
    // Optional because a row may expect no text at all, as 1e40 with repr 3 does.
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {sci("1.2676506002282294e30"), 2, "1.27e30"},
      {sci("1.2676506002282294e30"), 0, "1e30"},
      {sci("1.2676506002282294e30", 1), 5, "1.26765e30"},
      {sci("-6.62607015e-34"), 2, "-6.63e-34"},
      {sci("6.62607015e-34"), 28, "6.62607015e-34"},
      {sci("9.996e40"), 2, "1e41"},
      {sci("1.25e-30"), 1, "1.3e-30"},
      {sci("1e40", 3), 2, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(f.format(c.value, c.precision), c.text) << c.value.to_string();
}

TEST(FormatterTest, UnitFormats) {
  auto units = std::make_shared<units::UnitManager>();
  // Registers units with empty extra data so the formatter can look up their display formats.
  units->register_entry({"km", "km", 10}, {});
  // The %@ marker places the number inside the format ("$30"), while a format without it is
  // appended after a space ("5 km").
  units->register_entry({"USD", "$%@", -1}, {});
  units->register_entry({"EUR", "€ %@", -1}, {});
  Formatter f(units);
  EXPECT_EQ(f.format(num("5").with_unit("km"), 2), "5 km");
  EXPECT_EQ(f.format(num("30").with_unit("USD"), 2), "$30");
  EXPECT_EQ(f.format(num("27.6").with_unit("EUR"), 2), "€ 27.6");
  // An unregistered unit name falls back to the bare number.
  EXPECT_EQ(f.format(num("5").with_unit("nothing-known"), 2), "5");
}

TEST(FormatterTest, DateTimesAndOtherValues) {
  // No unit manager is needed for datetimes or for values without a unit.
  Formatter f(nullptr);
  model::DateTime dt;
  dt.naivedt = date::local_days{date::year{2024} / 5 / 1};
  EXPECT_EQ(f.format(Value{}.with_datetime(dt), 2), "2024-05-01");
  dt.naivedt += std::chrono::seconds{1};
  EXPECT_EQ(f.format(Value{}.with_datetime(dt), 2), "2024-05-01 00:00:01");
  // A value with both a number and a datetime prints the number.
  EXPECT_EQ(f.format(num("7").with_datetime(dt), 2), "7");
  // Dates of every year and time of day read as the date library writes them.
  std::mt19937 rng(20261213);
  // The fixed seed makes the 2000 random dates the same on every run.
  for (int round = 0; round < 2000; ++round) {
    // rng() % 12000 - 1000 spans years -1000 to 10998, for example 3024 gives year 2024; up to 365
    // more days can move the date into the next year.
    const auto day = date::local_days{date::year{static_cast<int>(rng() % 12000) - 1000} / 1 / 1} +
                     date::days{static_cast<int>(rng() % 366)};
    // Every third round keeps midnight so the date-only form is exercised often.
    const auto secs = day + std::chrono::seconds{round % 3 == 0 ? 0 : rng() % 86400};
    // Microseconds are added to the value but left out of the expected text, so sub-second parts
    // must not print.
    dt.naivedt = secs + std::chrono::microseconds{rng() % 1000000};
    // Compares secs, not the microsecond value, so a midnight time with microseconds still expects
    // the date-only form.
    const std::string expected =
        secs == day ? date::format("%Y-%m-%d", day) : date::format("%Y-%m-%d %H:%M:%S", secs);
    ASSERT_EQ(f.format(Value{}.with_datetime(dt), 2), expected);
  }
  // An error value formats to an empty optional.
  EXPECT_FALSE(f.format(Value::error(), 2));
  // A unit without a number gives no text either.
  EXPECT_FALSE(f.format(Value{}.with_unit("km"), 2));
}

}  // namespace
}  // namespace ravix::format
