/*
 * Checks UnitArithmetic, built over the catalogue plus the temperature scales, on products and
 * quotients of unit texts, integer powers and roots, and conversions. Each operation returns
 * either a ScaledUnit, holding the canonical unit text and a decimal multiplier the numbers must
 * be scaled by, or a UnitError with a kind and a detail that names the units as they are
 * displayed. One instance, built on first use, serves every test in the file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "locale/localizer.h"
#include "units/catalogue.h"
#include "units/temperature.h"
#include "units/unit_arithmetic.h"

namespace ravix::units {
namespace {

// The units and factors are shared pointers: the UnitSystem takes the factors, and the display
// lambda captures its own copy of the manager pointer, so both stay alive as long as the
// arithmetic does.
struct Arithmetic {
  locale::Localizer loc{std::nullopt};
  std::shared_ptr<UnitManager> units = std::make_shared<UnitManager>();
  std::shared_ptr<UnitFactors> factors = std::make_shared<UnitFactors>();
  std::unique_ptr<UnitArithmetic> arithmetic;

  Arithmetic() {
    register_catalogue(loc, *units, *factors);
    // Temperature units are registered into the manager only; this call is given no factor table.
    register_temperature_units(loc, *units);
    arithmetic = std::make_unique<UnitArithmetic>(
        std::make_shared<UnitSystem>(factors), [m = units](std::string_view name) -> std::optional<std::string_view> {
          const UnitEntry* e = m->entry(name);
          if (!e) return std::nullopt;
          return std::string_view(e->format);
        });
  }
};

// A function-local static, built on the first call and then shared by every test here.
const UnitArithmetic& arithmetic() {
  static const Arithmetic a;
  return *a.arithmetic;
}

Decimal dec(std::string_view s) { return *Decimal::parse(s); }

TEST(UnitArithmeticTest, ProductsAndQuotients) {
  struct Case {
    const char* a;
    const char* b;
    bool divide;
    const char* unit;
    const char* multiplier;
    const char* shown;
  };
  // a and b are unit texts and divide picks a/b over a*b. Take Gbyte over Mbyte*sec^-1: it leaves
  // sec with multiplier 1000, because 5 GB / 10 MB/s is 0.5 × 1000 = 500 s. The empty text is a
  // plain number, so km/km cancels to "" and 10 / 2 km gives km^-1, shown as /km.
  const Case cases[] = {
      {"m", "m", false, "m2", "1", "m²"},                  // 3 m * 4 m
      {"km", "hr", true, "km*hr^-1", "1", "km/h"},         // 10 km / 2 h
      {"km", "km", true, "", "1", ""},                     // 10 km / 2 km
      {"Gbyte", "Mbyte*sec^-1", true, "sec", "1000", "s"},  // 5 GB / 10 MB/s
      {"USD*kgram^-1", "kgram", false, "USD", "1", "USD"},  // 5 USD/kg * 3 kg
      {"m*sec^-2", "kgram", false, "m*sec^-2*kgram", "1", "m·kg/s²"},
      {"", "km", true, "km^-1", "1", "/km"},               // 10 / 2 km
      {"", "km", false, "km", "1", "km"},                  // 2 * 5 km
      {"km", "", true, "km", "1", "km"},
      {"m2", "m", true, "m", "1", "m"},
      {"newton", "m", false, "newton*m", "1", "N·m"},
      {"watt", "hr", false, "watt*hr", "1", "W·h"},
      {"celsius", "celsius", true, "", "1", ""},
  };
  for (const Case& c : cases) {
    auto r = arithmetic().product(c.a, c.b, c.divide);
    const ScaledUnit* s = std::get_if<ScaledUnit>(&r);
    ASSERT_NE(s, nullptr) << c.a << (c.divide ? " / " : " * ") << c.b;
    EXPECT_EQ(s->unit, c.unit) << c.a << " " << c.b;
    EXPECT_EQ(s->multiplier, dec(c.multiplier)) << c.a << " " << c.b;
    // display renders canonical text through the catalogue's formats, so m2 shows as m² and
    // km*hr^-1 as km/h.
    EXPECT_EQ(arithmetic().display(s->unit), c.shown) << c.a << " " << c.b;
  }
}

TEST(UnitArithmeticTest, OffsetScalesTakeNoPartInProducts) {
  auto r = arithmetic().product("celsius", "m", false);
  ASSERT_TRUE(std::holds_alternative<UnitError>(r));
  EXPECT_EQ(std::get<UnitError>(r).kind, ErrorKind::IncompatibleUnits);
  EXPECT_EQ(std::get<UnitError>(r).detail, "°C and m");
}

TEST(UnitArithmeticTest, PowersAndRoots) {
  auto squared = arithmetic().power("m", dec("2"));
  ASSERT_TRUE(std::holds_alternative<ScaledUnit>(squared));
  EXPECT_EQ(std::get<ScaledUnit>(squared).unit, "m2");
  auto speed = arithmetic().power("m*sec^-1", dec("2"));
  EXPECT_EQ(std::get<ScaledUnit>(speed).unit, "m^2*sec^-2");
  // Exponents stay whole, so m^0.5 is refused; the empty unit stays empty under any power.
  EXPECT_TRUE(std::holds_alternative<UnitError>(arithmetic().power("m", dec("0.5"))));
  EXPECT_EQ(std::get<ScaledUnit>(arithmetic().power("", dec("0.5"))).unit, "");
  // Past 24 a power is an error, never a canonical text no parser reads.
  struct Beyond {
    std::variant<ScaledUnit, UnitError> result;
    const char* what;
  };
  // The exponents reached here are 25, 26, 25 and 25, so each must fail; km^23 * m below reaches
  // exactly 24 and succeeds, with m merged into the km written first.
  const Beyond beyond[] = {
      {arithmetic().power("m", dec("25")), "m^25"},
      {arithmetic().power("m^13", dec("2")), "(m^13)^2"},
      {arithmetic().product("km^24", "km", false), "km^24 * km"},
      {arithmetic().product("km", "km^-24", true), "km / km^-24"},
  };
  for (const Beyond& b : beyond) {
    ASSERT_TRUE(std::holds_alternative<UnitError>(b.result)) << b.what;
    EXPECT_EQ(std::get<UnitError>(b.result).kind, ErrorKind::UnitPowerTooLarge) << b.what;
  }
  EXPECT_EQ(std::get<ScaledUnit>(arithmetic().product("km^23", "m", false)).unit, "km^24");

  EXPECT_EQ(std::get<ScaledUnit>(arithmetic().root("m2", 2)).unit, "m");
  EXPECT_EQ(std::get<ScaledUnit>(arithmetic().root("m^6", 3)).unit, "m2");
  // root divides every exponent: the cube root of m^6 is m^2, folded back to m2, while the square
  // root of m3 would need 3/2.
  auto odd = arithmetic().root("m3", 2);  // √m³: a fractional exponent
  ASSERT_TRUE(std::holds_alternative<UnitError>(odd));
  EXPECT_EQ(std::get<UnitError>(odd).detail, "m³");
}

TEST(UnitArithmeticTest, Conversions) {
  // 60 mph is 60 × 1.609344 = 96.56064 km/h, exactly.
  auto ok = arithmetic().convert(dec("60"), "mph", "km*hr^-1");
  ASSERT_TRUE(ok.value.has_value());
  EXPECT_EQ(*ok.value, dec("96.56064"));

  auto mismatch = arithmetic().convert(dec("5"), "kgram", "m");
  EXPECT_FALSE(mismatch.value);
  ASSERT_TRUE(mismatch.error);
  EXPECT_EQ(mismatch.error->kind, ErrorKind::IncompatibleUnits);
  EXPECT_EQ(mismatch.error->detail, "kg and m");

  // left to the temperature and currency converters
  auto offset = arithmetic().convert(dec("5"), "celsius", "fahrenheit");
  EXPECT_FALSE(offset.value);
  EXPECT_FALSE(offset.error);
  auto money = arithmetic().convert(dec("5"), "USD", "EUR");
  EXPECT_FALSE(money.value);
  EXPECT_FALSE(money.error);
  // but a temperature is no length
  EXPECT_TRUE(arithmetic().convert(dec("5"), "celsius", "m").error);
}

}  // namespace
}  // namespace ravix::units
