#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "locale/localizer.h"
#include "units/catalogue.h"
#include "units/temperature.h"
#include "units/unit_converter.h"

namespace ravix::units {
namespace {

struct Chain {
  locale::Localizer loc{std::nullopt};
  UnitManager units;
  std::shared_ptr<UnitFactors> factors = std::make_shared<UnitFactors>();
  ConverterChain chain;

  Chain() {
    register_catalogue(loc, units, *factors);
    register_temperature_units(loc, units);
    chain.add(std::make_unique<UnitConverter>(factors));
    chain.add(std::make_unique<TemperatureConverter>());
  }

  std::optional<model::Value> convert(std::string_view amount, std::string_view from, std::string_view to) {
    model::Value v = model::Value().with_number(*Decimal::parse(amount)).with_unit(std::string(from));
    model::Value target = model::Value().with_unit(std::string(to));
    return convert_value(v, target, chain, ConversionEnv{});
  }
};

// Reference values are the published definitions (international yard and
// pound of 1959, US customary liquid measures, IEC binary prefixes, the
// Admiralty nautical mile of 6080 ft, the Taiwanese ping of 400/121 m²).
// Where a catalogue factor is a rounded form of the definition, the row's
// relative tolerance is the precision that factor carries; "0" means exact.
TEST(ConversionReferenceTest, AgreesWithPublishedDefinitions) {
  struct Row {
    const char* amount;
    const char* from;
    const char* to;
    const char* reference;
    const char* tolerance;
  };
  const Row rows[] = {
      // length
      {"1", "mile", "m", "1609.344", "0"},
      {"1", "mile", "ft", "5280", "0"},
      {"1", "ft", "inch", "12", "0"},
      {"1", "yd", "inch", "36", "0"},
      {"1", "inch", "cm", "2.54", "0"},
      {"5", "km", "mile", "3.106855961186669", "1e-15"},
      {"1", "nmile", "ft", "6080", "0"},
      {"1", "cable", "ft", "608", "0"},
      {"1", "league", "mile", "3", "0"},
      {"1", "furlong", "ft", "660", "0"},
      {"1", "chain", "yd", "22", "0"},
      {"72", "point", "inch", "1", "3e-8"},  // 1/72 in, factor to 11 places
      {"1", "Tm", "km", "1000000000", "0"},
      // area
      {"1", "acre", "m2", "4046.8564224", "2e-6"},  // factor 4046.86
      {"1", "acre", "ft2", "43560", "2e-6"},
      {"1", "hectare", "m2", "10000", "0"},
      {"1", "km2", "hectare", "100", "0"},
      {"1", "are", "m2", "100", "0"},
      {"1", "mile2", "acre", "640", "2e-6"},
      {"1", "ping", "m2", "3.305785123966942", "1e-4"},  // factor 3.306
      {"1", "ft2", "inch2", "144", "0"},
      // volume
      {"1", "gallon", "litre", "3.785411784", "2e-9"},  // factor to 11 places
      {"1", "quart", "mlitre", "946.352946", "0"},
      {"1", "pint", "mlitre", "473.176473", "0"},
      {"1", "cup", "mlitre", "236.5882365", "3e-9"},
      {"1", "tablespoon", "mlitre", "14.78676478125", "2e-9"},
      {"1", "teaspoon", "mlitre", "4.92892159375", "1e-9"},
      {"1", "gallon", "pint", "8", "3e-9"},
      {"1", "ft3", "litre", "28.316846592", "0"},
      {"1", "inch3", "cm3", "16.387064", "0"},
      {"1", "litre", "cm3", "1000", "0"},
      {"1", "m3", "litre", "1000", "0"},
      // mass
      {"1", "pound", "gram", "453.59237", "0"},
      {"1", "pound", "ounce", "16", "0"},
      {"1", "stone", "pound", "14", "0"},
      {"1", "kgram", "pound", "2.204622621848776", "1e-15"},
      {"1", "carat", "mgram", "200", "0"},
      {"1", "tonne", "kgram", "1000", "0"},
      {"1", "centner", "kgram", "100", "0"},
      // data
      {"1", "Kibyte", "byte", "1024", "0"},
      {"1", "Mibit", "bit", "1048576", "0"},
      {"1", "kbyte", "bit", "8000", "0"},
      {"1", "Gbyte", "Mbyte", "1000", "0"},
      {"1", "Gibyte", "Mibyte", "1024", "0"},
      {"1", "byte", "bit", "8", "0"},
      // time
      {"1", "hr", "sec", "3600", "0"},
      {"1", "day", "min", "1440", "0"},
      {"1", "week", "hr", "168", "0"},
      {"1", "msec", "sec", "0.001", "0"},
      {"1", "yr", "day", "365", "0"},
      {"1", "month", "day", "30", "0"},
      // angle
      {"180", "degree", "radian", "3.14159265358979323846264338", "1e-26"},
      // temperature
      {"100", "celsius", "fahrenheit", "212", "0"},
      {"212", "fahrenheit", "celsius", "100", "0"},
      {"0", "kelvin", "celsius", "-273.15", "0"},
      {"-40", "fahrenheit", "celsius", "-40", "0"},
      {"98.6", "fahrenheit", "celsius", "37", "1e-26"},
      {"0", "celsius", "kelvin", "273.15", "0"},
      {"300", "kelvin", "fahrenheit", "80.33", "0"},
  };
  Chain c;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.amount) + " " + r.from + " in " + r.to);
    std::optional<model::Value> got = c.convert(r.amount, r.from, r.to);
    ASSERT_TRUE(got.has_value());
    ASSERT_FALSE(got->is_error());
    EXPECT_EQ(got->unit(), std::optional<std::string_view>(r.to));
    const Decimal n = *got->number();
    const Decimal ref = *Decimal::parse(r.reference);
    const Decimal tol = *Decimal::parse_scientific(std::string(r.tolerance) == "0" ? "0e0" : r.tolerance);
    const Decimal diff = n.sub(ref)->abs();
    EXPECT_LE(diff, *ref.abs().mul(tol)) << "got " << n.to_string();
  }
}

}  // namespace
}  // namespace ravix::units
