/*
 * Tests UnitSystem over the catalogue's factor table: resolving unit texts to a Dimension and an
 * optional factor, exact conversions, refused conversions and their statuses, currency factors
 * taken from a rates callback, expanding and folding power suffixes, and merging the terms of a
 * compound. Texts are first parsed into CompoundUnit values, though resolve also takes plain
 * names. One System, built on first use, serves every test. Results are compared as Decimal values
 * for exact equality, so each expected string is the exact answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "locale/localizer.h"
#include "units/catalogue.h"
#include "units/unit_system.h"

namespace ravix::units {
namespace {

// The manager is filled by register_catalogue, but only the factor table is handed to the
// UnitSystem, as a shared pointer it keeps.
struct System {
  locale::Localizer loc{std::nullopt};
  UnitManager units;
  std::shared_ptr<UnitFactors> factors = std::make_shared<UnitFactors>();
  std::unique_ptr<UnitSystem> system;

  System() {
    register_catalogue(loc, units, *factors);
    system = std::make_unique<UnitSystem>(factors);
  }
};

const System& english() {
  static const System s;
  return s;
}

// value() throws on text that does not parse, which fails the test at that point.
CompoundUnit unit(std::string_view text) { return CompoundUnit::parse(text).value(); }
Decimal dec(std::string_view s) {
  // A text with an 'e', such as "5e30", goes through parse_scientific; every other text goes
  // through parse.
  return *(s.find('e') == std::string_view::npos ? Decimal::parse(s) : Decimal::parse_scientific(s));
}

Dimension dim(std::initializer_list<std::pair<Dimension::Base, int>> powers) {
  Dimension d;
  // Multiplies the single-base dimensions onto the default Dimension, so {{Length, 1}, {Time, -1}}
  // gives length per time.
  for (auto [b, n] : powers) d = d.times(Dimension::of(b, n));
  return d;
}

TEST(UnitSystemTest, DimensionsComeFromTheFactorTable) {
  using D = Dimension;
  struct Case {
    const char* unit;
    Dimension dimension;
  };
  // Derived units get their dimension from the factor table's chain: kwatthour and btu both come
  // out as mass·length²·time⁻², and volt carries current to the power -1. A compound combines the
  // dimensions of its terms.
  const Case cases[] = {
      {"km", dim({{D::Length, 1}})},
      {"ft2", dim({{D::Length, 2}})},
      {"acre", dim({{D::Length, 2}})},
      {"mlitre", dim({{D::Length, 3}})},
      {"kgram", dim({{D::Mass, 1}})},
      {"ton", dim({{D::Mass, 1}})},
      {"troyounce", dim({{D::Mass, 1}})},
      {"hr", dim({{D::Time, 1}})},
      {"Mbyte", dim({{D::Data, 1}})},
      {"degree", dim({{D::Angle, 1}})},
      {"newton", dim({{D::Mass, 1}, {D::Length, 1}, {D::Time, -2}})},
      {"kwatthour", dim({{D::Mass, 1}, {D::Length, 2}, {D::Time, -2}})},
      {"btu", dim({{D::Mass, 1}, {D::Length, 2}, {D::Time, -2}})},
      {"psi", dim({{D::Mass, 1}, {D::Length, -1}, {D::Time, -2}})},
      {"mph", dim({{D::Length, 1}, {D::Time, -1}})},
      {"knot", dim({{D::Length, 1}, {D::Time, -1}})},
      {"Mhertz", dim({{D::Time, -1}})},
      {"volt", dim({{D::Mass, 1}, {D::Length, 2}, {D::Time, -3}, {D::Current, -1}})},
      {"kohm", dim({{D::Mass, 1}, {D::Length, 2}, {D::Time, -3}, {D::Current, -2}})},
      {"mcoulomb", dim({{D::Current, 1}, {D::Time, 1}})},
      {"kparsec", dim({{D::Length, 1}})},
      {"kelvin", dim({{D::Temperature, 1}})},
      {"celsius", dim({{D::Temperature, 1}})},
      {"km*hr^-1", dim({{D::Length, 1}, {D::Time, -1}})},
      {"watt*hr", dim({{D::Mass, 1}, {D::Length, 2}, {D::Time, -2}})},
  };
  const UnitSystem& s = *english().system;
  for (const Case& c : cases) {
    std::optional<UnitSystem::Resolved> r = s.resolve(unit(c.unit));
    ASSERT_TRUE(r.has_value()) << c.unit;
    EXPECT_EQ(r->dimension, c.dimension) << c.unit << ": " << r->dimension.to_string();
  }
  // An unknown name resolves to nothing, and a compound fails as a whole when any one term is
  // unknown; Ytonne, at 10^30 g, still resolves.
  EXPECT_FALSE(s.resolve("apples"));
  EXPECT_TRUE(s.resolve("Ytonne"));  // 10^30 g
  EXPECT_FALSE(s.resolve(unit("km*apples^-1")));
  // no factor for scales with an offset
  EXPECT_FALSE(s.resolve("celsius")->factor);
  EXPECT_TRUE(s.resolve("kelvin")->factor);
}

TEST(UnitSystemTest, Conversions) {
  struct Case {
    const char* amount;
    const char* from;
    const char* to;
    const char* expected;  // exact
  };
  // Each expected result is exact. 100 Mbit/s is 12.5 Mbyte/s at eight bits a byte; 1 mile/min is
  // 60 mile/h, which is 96.56064 km/h; 1 kwatthour is 1000 × 3600 J.
  const Case cases[] = {
      {"60", "mph", "km*hr^-1", "96.56064"},
      {"60", "mile*hr^-1", "kph", "96.56064"},
      {"100", "Mbit*sec^-1", "Mbyte*sec^-1", "12.5"},
      {"1", "mile*min^-1", "km*hr^-1", "96.56064"},
      {"686.7", "m*sec^-2*kgram", "newton", "686.7"},
      {"110", "ampere*volt", "watt", "110"},
      {"1", "kwatthour", "joule", "3600000"},
      {"500", "watt*hr", "kwatthour", "0.5"},
      {"1", "kcalorie", "kjoule", "4.184"},
      {"1", "bar", "kpascal", "100"},
      {"10", "m*sec^-1", "km*hr^-1", "36"},
      {"1", "knot", "m*hr^-1", "1852"},
      {"1", "km^2", "m2", "1000000"},
      {"1", "ft^3", "inch3", "1728"},
      {"1", "hectare", "m^2", "10000"},
      {"1", "newton*m", "joule", "1"},
      {"5", "sec^-1", "hertz", "5"},
  };
  const UnitSystem& s = *english().system;
  for (const Case& c : cases) {
    UnitSystem::Converted r = s.convert(dec(c.amount), unit(c.from), unit(c.to));
    ASSERT_EQ(r.status, UnitSystem::Status::Ok) << c.from << " in " << c.to;
    EXPECT_EQ(r.value, dec(c.expected)) << c.amount << " " << c.from << " in " << c.to << ": " << r.value.to_string();
  }
}

TEST(UnitSystemTest, RefusedConversions) {
  const UnitSystem& s = *english().system;
  // Incompatible means the dimensions differ, even between derived units (joule against newton
  // differ by a length). UnknownUnit means a term does not resolve; NoFactor means both units
  // resolve but one has no factor.
  EXPECT_EQ(s.convert(dec("5"), unit("kgram"), unit("m")).status, UnitSystem::Status::Incompatible);
  EXPECT_EQ(s.convert(dec("5"), unit("m*sec^-1"), unit("m*sec^-2")).status, UnitSystem::Status::Incompatible);
  EXPECT_EQ(s.convert(dec("5"), unit("joule"), unit("newton")).status, UnitSystem::Status::Incompatible);
  EXPECT_EQ(s.convert(dec("5"), unit("apples"), unit("kgram")).status, UnitSystem::Status::UnknownUnit);
  EXPECT_EQ(s.convert(dec("5"), unit("celsius"), unit("kelvin")).status, UnitSystem::Status::NoFactor);
  // a factor far below 1 (femtometre squared, 10^-30) is kept exactly
  EXPECT_EQ(s.convert(dec("5"), unit("m2"), unit("fm2")).value, dec("5e30"));
}

TEST(UnitSystemTest, CurrenciesTakeTheirFactorFromTheRates) {
  // With USD at 1 and EUR at 0.8, 5 USD/kg in EUR/g is 5 × 0.8 / 1000 = 0.004.
  const RateOf rates = [](std::string_view code) -> std::optional<Decimal> {
    if (code == "USD") return dec("1");
    if (code == "EUR") return dec("0.8");
    return std::nullopt;
  };
  const UnitSystem& s = *english().system;
  UnitSystem::Converted r = s.convert(dec("5"), unit("USD*kgram^-1"), unit("EUR*gram^-1"), &rates);
  ASSERT_EQ(r.status, UnitSystem::Status::Ok);
  EXPECT_EQ(r.value, dec("0.004"));
  EXPECT_EQ(s.resolve("USD", &rates)->dimension, Dimension::of(Dimension::Currency));
  // without rates a code is no unit
  EXPECT_EQ(s.convert(dec("5"), unit("USD"), unit("EUR")).status, UnitSystem::Status::UnknownUnit);
}

TEST(UnitSystemTest, PowersExpandAndFold) {
  const UnitSystem& s = *english().system;
  // expand_powers turns a folded name such as ft2 into ft^2 and multiplies any outer power: ft2^2
  // becomes ft^4. fold_powers goes the other way only where the catalogue has the folded name, so
  // km^4 and hr^2 stay as written.
  EXPECT_EQ(s.expand_powers(unit("ft2*m3*hr")).canonical(), "ft^2*m^3*hr");
  EXPECT_EQ(s.expand_powers(unit("ft2^2")).canonical(), "ft^4");
  EXPECT_EQ(s.fold_powers(unit("km^2")).canonical(), "km2");
  EXPECT_EQ(s.fold_powers(unit("inch^3")).canonical(), "inch3");
  EXPECT_EQ(s.fold_powers(unit("km^4")).canonical(), "km^4");
  EXPECT_EQ(s.fold_powers(unit("Pm^2")).canonical(), "Pm2");  // 10^30 m², held now
  EXPECT_EQ(s.fold_powers(unit("hr^2")).canonical(), "hr^2");
}

TEST(UnitSystemTest, SimplifyMergesTermsOfOneQuantity) {
  struct Case {
    const char* unit;
    const char* simplified;
    const char* multiplier;
  };
  // simplify converts each term into the first-written term of its quantity and returns the
  // multiplier. So km*m^-1 becomes 1000, a number; m*km becomes m2 at 1000; and in watt*hr*sec^-1,
  // hr over sec leaves 3600.
  const Case cases[] = {
      {"km*hr^-1", "km*hr^-1", "1"},     // nothing to merge
      {"km*m^-1", "", "1000"},          // 10 km / 2 km is a number
      {"Gbyte*Mbyte^-1*sec", "sec", "1000"},  // 5 GB / (10 MB/s) = 500 s
      {"m*m", "m2", "1"},
      {"m*km", "m2", "1000"},           // into the unit written first
      {"m2*m^-1", "m", "1"},
      {"litre*m^-1", "litre*m^-1", "1"},  // a volume is no length: kept
      {"USD*kgram^-1*gram", "USD", "0.001"},
      {"watt*hr*sec^-1", "watt", "3600"},
      {"celsius*kelvin^-1", "celsius*kelvin^-1", "1"},  // no factor, nothing merges
  };
  const UnitSystem& s = *english().system;
  for (const Case& c : cases) {
    std::optional<UnitSystem::Simplified> r = s.simplify(unit(c.unit));
    ASSERT_TRUE(r.has_value()) << c.unit;
    EXPECT_EQ(r->unit.canonical(), c.simplified) << c.unit;
    EXPECT_EQ(r->multiplier.value(), dec(c.multiplier)) << c.unit;
  }
}

// Any quantity converted into another unit of its dimension and back is the
// quantity again, to the precision of the decimal type.
TEST(UnitSystemTest, ConversionThereAndBackReturnsTheQuantity) {
  // Each inner list holds units of a single dimension. Round r uses list r mod 8, so each list
  // gets 50 rounds.
  const std::vector<std::vector<const char*>> kinds = {
      {"m", "km", "mile", "inch", "ft", "nmile", "au", "lightyear", "thou", "parsec"},
      {"gram", "kgram", "pound", "ounce", "ton", "longton", "grain", "troyounce", "carat"},
      {"joule", "kwatthour", "calorie", "kcalorie", "btu", "Melectronvolt", "newton*m", "watt*hr"},
      {"pascal", "bar", "atm", "psi", "mmhg", "hpascal", "newton*m^-2"},
      {"m*sec^-1", "km*hr^-1", "mph", "knot", "kph", "mile*min^-1"},
      {"bit", "byte", "Mbyte", "Gibyte", "kbit"},
      {"watt", "kwatt", "joule*sec^-1", "volt*ampere"},
      {"m2", "acre", "hectare", "ft^2", "km^2"},
  };
  std::mt19937_64 rng(21);
  std::uniform_int_distribution<int64_t> mantissa(1, 999'999'999);
  std::uniform_int_distribution<int> places(0, 6);
  const UnitSystem& s = *english().system;
  for (int round = 0; round < 400; ++round) {
    const auto& kind = kinds[static_cast<size_t>(round) % kinds.size()];
    std::uniform_int_distribution<size_t> pick(0, kind.size() - 1);
    const CompoundUnit a = unit(kind[pick(rng)]), b = unit(kind[pick(rng)]);
    // A mantissa of 1 to 999,999,999 divided by 10^0 to 10^6 gives x from 0.000001 to 999999999.
    const Decimal x = *Decimal::from_int(mantissa(rng)).div(*Decimal::from_int(10).powi(places(rng)));
    UnitSystem::Converted there = s.convert(x, a, b);
    ASSERT_EQ(there.status, UnitSystem::Status::Ok) << a.canonical() << " in " << b.canonical();
    UnitSystem::Converted back = s.convert(there.value, b, a);
    ASSERT_EQ(back.status, UnitSystem::Status::Ok);
    // Each conversion is right to the last digit the decimal type keeps; a
    // small intermediate keeps fewer significant digits (28 places at most),
    // and its last place, scaled back, bounds what the return can lose.
    ASSERT_FALSE(there.value.is_zero());
    // Suppose the intermediate has scale 28 and x is 10^15 times larger. Its last place, 10^-28,
    // scaled back becomes 10^-13, and that bound is added to a relative 10^-26 of x.
    const Decimal last_place = *Decimal::from_int(1).div(*Decimal::from_int(10).powi(there.value.scale()));
    const Decimal scaled_back = *last_place.mul(*x.abs().div(there.value.abs()));
    const Decimal tolerance = *scaled_back.add(*x.abs().mul(*Decimal::parse_scientific("1e-26")));
    EXPECT_LE(back.value.sub(x)->abs(), tolerance)
        << x.to_string() << " " << a.canonical() << " -> " << b.canonical() << " -> " << back.value.to_string();
  }
}

}  // namespace
}  // namespace ravix::units
