// Properties over the whole catalogue, on random cases from a fixed seed:
// a conversion there and back gives the number back, and a quantity
// multiplied and divided by another is itself again, in its own unit.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "locale/localizer.h"
#include "units/catalogue.h"
#include "units/temperature.h"
#include "units/unit_arithmetic.h"

namespace ravix::units {
namespace {

// Built once; it keeps each factor-table name that resolves to a factor with a value, and groups
// those names by the text of their dimension.
struct Catalogue {
  locale::Localizer loc{std::nullopt};
  std::shared_ptr<UnitManager> units = std::make_shared<UnitManager>();
  std::shared_ptr<UnitFactors> factors = std::make_shared<UnitFactors>();
  std::shared_ptr<UnitSystem> system;
  std::unique_ptr<UnitArithmetic> arithmetic;
  // Units with a factor, by dimension.
  std::map<std::string, std::vector<std::string>> by_dimension;
  std::vector<std::string> all;

  Catalogue() {
    register_catalogue(loc, *units, *factors);
    register_temperature_units(loc, *units);
    system = std::make_shared<UnitSystem>(factors);
    arithmetic = std::make_unique<UnitArithmetic>(system, nullptr);
    factors->for_each([&](std::string_view name, std::string_view, const Decimal&) {
      // Only a repeat of the name just kept is skipped. That covers a name whose rows come one
      // after another.
      if (!all.empty() && all.back() == name) return;
      const std::optional<UnitSystem::Resolved> r = system->resolve(name);
      // Names that do not resolve, and scales like celsius that have no factor, take no part.
      if (!r || !r->factor || !r->factor->value()) return;
      all.emplace_back(name);
      by_dimension[r->dimension.to_string()].emplace_back(name);
    });
  }

  // Called only for names in all, which resolved with a value, so both dereferences hold.
  Decimal factor(const std::string& unit) const { return *system->resolve(unit)->factor->value(); }
};

const Catalogue& catalogue() {
  static const Catalogue s;
  return s;
}

// A number from 0.001 to 1000000 with up to three places.
Decimal random_amount(std::mt19937_64& rng) {
  std::uniform_int_distribution<int64_t> digits(1, 999'999'999);
  // 1 to 999,999,999 thousandths, that is 0.001 to 999999.999.
  return Decimal::from_int(digits(rng)).div(Decimal::from_int(1000)).value();
}

// Units whose sizes differ by more than this are not both kept in the
// number type's 28 places (a yoctometre in yottametres).
bool comparable(const Decimal& a, const Decimal& b) {
  // The ratio must lie between 10^-9 and 10^9. km against mm, a ratio of 10^6, passes; a failed
  // division counts as not comparable.
  const std::optional<Decimal> r = a.div(b);
  const Decimal limit = Decimal::from_int(1'000'000'000);
  return r && !(r->abs() > limit) && !(limit.mul(r->abs()).value() < Decimal::from_int(1));
}

void expect_close(const Decimal& got, const Decimal& want, const std::string& what) {
  // A relative bound of 10^-15 of the expected value. It is zero when want is zero, but
  // random_amount never returns zero.
  const Decimal tolerance = want.abs().mul(*Decimal::parse("0.000000000000001")).value();
  EXPECT_FALSE(got.sub(want)->abs() > tolerance) << what << ": got " << got.to_string() << ", want " << want.to_string();
}

TEST(UnitPropertiesTest, ConvertingThereAndBackGivesTheNumberBack) {
  const Catalogue& s = catalogue();
  // The fixed seed gives the same pairs on every run.
  std::mt19937_64 rng(20240611);
  int tried = 0;
  for (const auto& [dimension, units] : s.by_dimension) {
    // A dimension with a single unit has no pair to try; a and b may still be the same unit.
    if (units.size() < 2) continue;
    std::uniform_int_distribution<size_t> pick(0, units.size() - 1);
    for (int i = 0; i < 40; ++i) {
      const std::string& a = units[pick(rng)];
      const std::string& b = units[pick(rng)];
      // Pairs too far apart in size are skipped rather than failed, since the intermediate could
      // not keep the digits.
      if (!comparable(s.factor(a), s.factor(b))) continue;
      const Decimal x = random_amount(rng);
      const UnitArithmetic::Conversion there = s.arithmetic->convert(x, a, b);
      ASSERT_TRUE(there.value) << x.to_string() << " " << a << " in " << b;
      const UnitArithmetic::Conversion back = s.arithmetic->convert(*there.value, b, a);
      ASSERT_TRUE(back.value) << a << " in " << b << " and back";
      expect_close(*back.value, x, x.to_string() + " " + a + " in " + b + " and back");
      ++tried;
    }
  }
  // Every dimension with two units or more took part.
  EXPECT_GT(tried, 500);
}

TEST(UnitPropertiesTest, TimesAndOverTheSameQuantityIsTheQuantity) {
  const Catalogue& s = catalogue();
  std::mt19937_64 rng(20240612);
  // Assumes the catalogue gave at least one unit with a factor.
  std::uniform_int_distribution<size_t> pick(0, s.all.size() - 1);
  for (int i = 0; i < 2000; ++i) {
    const std::string& a = s.all[pick(rng)];
    const std::string& b = s.all[pick(rng)];
    // Each factor must be within 10^9 of 1 either way, so the product's multiplier keeps its
    // digits.
    if (!comparable(s.factor(a), Decimal::from_int(1)) || !comparable(s.factor(b), Decimal::from_int(1))) continue;
    const Decimal xa = random_amount(rng), xb = random_amount(rng);
    const std::string what = xa.to_string() + " " + a + " * " + xb.to_string() + " " + b + " / " + b;
    const auto product = s.arithmetic->arithmetic_product(a, b, false);
    ASSERT_TRUE(std::holds_alternative<ScaledUnit>(product)) << what;
    const ScaledUnit& p = std::get<ScaledUnit>(product);
    // The product's number is xa × xb × multiplier in p.unit. Dividing by xb in b and scaling by
    // the quotient's multiplier should give xa back in a, with an empty shown text.
    const Decimal times = xa.mul(xb)->mul(p.multiplier).value();
    const auto quotient = s.arithmetic->arithmetic_product(p.unit, b, true);
    ASSERT_TRUE(std::holds_alternative<ScaledUnit>(quotient)) << what;
    const ScaledUnit& q = std::get<ScaledUnit>(quotient);
    const Decimal over = times.div(xb)->mul(q.multiplier).value();
    EXPECT_EQ(q.unit, a) << what;
    EXPECT_EQ(q.shown, "") << what;
    // The number is compared only when the unit came back, so a wrong unit is reported once.
    if (q.unit == a) expect_close(over, xa, what);
  }
}

}  // namespace
}  // namespace ravix::units
