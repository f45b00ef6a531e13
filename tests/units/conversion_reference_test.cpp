/*
 * Checks unit conversions against reference values kept as decimal strings, so no digit is lost to
 * floating point. The Chain fixture registers the catalogue and the three temperature units into
 * one UnitManager and a shared UnitFactors table, then builds a ConverterChain from a factor
 * converter and a temperature converter. The first test sends plain single units through
 * convert_value on that chain. The second hands the same factor table to a UnitSystem, which also
 * accepts compound units such as "km*hr^-1". Both judge each result with expect_near_reference
 * against the row's relative tolerance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "locale/localizer.h"
#include "units/catalogue.h"
#include "units/temperature.h"
#include "units/unit_converter.h"
#include "units/unit_system.h"

namespace ravix::units {
namespace {

// Everything a conversion needs, built once per test. The factor table is held by shared_ptr so
// the UnitConverter here and the UnitSystem of the second test share the one table that
// register_catalogue filled, rather than each holding its own rows.
struct Chain {
  // Given no file path, so units carry only their built-in words and formats.
  locale::Localizer loc{std::nullopt};
  UnitManager units;
  std::shared_ptr<UnitFactors> factors = std::make_shared<UnitFactors>();
  ConverterChain chain;

  // The temperature units have no factor rows, so their conversions rest on the
  // TemperatureConverter added after the UnitConverter.
  Chain() {
    register_catalogue(loc, units, *factors);
    register_temperature_units(loc, units);
    chain.add(std::make_unique<UnitConverter>(factors));
    chain.add(std::make_unique<TemperatureConverter>());
  }

  // The source value carries the parsed amount and the unit name, while the target carries only a
  // unit name. The amount string must parse, since the optional is dereferenced unchecked. Callers
  // get an optional value that may itself be an error value, so both cases are tested.
  std::optional<model::Value> convert(std::string_view amount, std::string_view from, std::string_view to) {
    model::Value v = model::Value().with_number(*Decimal::parse(amount)).with_unit(std::string(from));
    model::Value target = model::Value().with_unit(std::string(to));
    return convert_value(v, target, chain, ConversionEnv{});
  }
};

// One reference conversion: amount of from, expressed in to, should equal reference.
struct Row {
  const char* amount;
  const char* from;
  const char* to;
  const char* reference;
  const char* tolerance;  // relative; "0" means exact
};

// Passes when |got − ref| ≤ |ref| · tol. A tolerance of "0" becomes "0e0" for parse_scientific,
// which makes the bound zero so only exact equality passes. For example, 5 km in miles with
// reference 3.106855961186669 and tol 1e-15 allows a difference of about 3.1e-15. A reference of 0
// would also force exactness, whatever the tolerance.
void expect_near_reference(const Row& r, const Decimal& got) {
  const Decimal ref = *Decimal::parse(r.reference);
  const Decimal tol = *Decimal::parse_scientific(std::string(r.tolerance) == "0" ? "0e0" : r.tolerance);
  EXPECT_LE(got.sub(ref)->abs(), *ref.abs().mul(tol)) << "got " << got.to_string();
}

// Reference values are the published definitions (international yard and
// pound of 1959, US customary liquid measures, IEC binary prefixes, the
// international nautical mile of 1852 m, the Taiwanese ping of 400/121 m²).
// Where a catalogue factor is a rounded form of the definition, the row's
// relative tolerance is the precision that factor carries; "0" means exact.
TEST(ConversionReferenceTest, AgreesWithPublishedDefinitions) {
  // Single catalogue units only; temperature rows are offset conversions, not factors: 300 K is
  // (300 − 273.15) · 9/5 + 32 = 26.85 · 1.8 + 32 = 80.33 °F, exact in decimal.
  const Row rows[] = {
      // length
      {"1", "mile", "m", "1609.344", "0"},
      {"1", "mile", "ft", "5280", "0"},
      {"1", "ft", "inch", "12", "0"},
      {"1", "yd", "inch", "36", "0"},
      {"1", "inch", "cm", "2.54", "0"},
      {"5", "km", "mile", "3.106855961186669", "1e-15"},
      {"1", "nmile", "m", "1852", "0"},  // the international nautical mile, not the Admiralty one of 6080 ft
      {"1", "cable", "nmile", "0.1", "0"},
      {"1", "league", "mile", "3", "0"},
      {"1", "furlong", "ft", "660", "0"},
      {"1", "chain", "yd", "22", "0"},
      {"72", "point", "inch", "1", "1e-26"},  // 1/72 in, to the 28 places the number type holds
      {"1", "Tm", "km", "1000000000", "0"},
      // area
      {"1", "acre", "m2", "4046.8564224", "0"},
      {"1", "acre", "ft2", "43560", "0"},
      {"1", "hectare", "m2", "10000", "0"},
      {"1", "km2", "hectare", "100", "0"},
      {"1", "are", "m2", "100", "0"},
      {"1", "mile2", "acre", "640", "0"},
      {"1", "ping", "m2", "3.3057851239669421487603305785", "1e-27"},  // 400/121, to 28 digits
      {"1", "ft2", "inch2", "144", "0"},
      // volume
      {"1", "gallon", "litre", "3.785411784", "0"},
      {"1", "quart", "mlitre", "946.352946", "0"},
      {"1", "pint", "mlitre", "473.176473", "0"},
      {"1", "cup", "mlitre", "236.5882365", "0"},
      {"1", "tablespoon", "mlitre", "14.78676478125", "0"},
      {"1", "teaspoon", "mlitre", "4.92892159375", "0"},
      {"1", "gallon", "pint", "8", "0"},
      {"1", "gallon", "cup", "16", "0"},
      {"1", "tablespoon", "teaspoon", "3", "0"},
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
  // One fixture serves every row, since the catalogue is the same for all of them.
  Chain c;
  for (const Row& r : rows) {
    // Labels any failure with the row, as in "5 km in mile".
    SCOPED_TRACE(std::string(r.amount) + " " + r.from + " in " + r.to);
    std::optional<model::Value> got = c.convert(r.amount, r.from, r.to);
    // An ASSERT inside the loop ends the whole test, so rows after the first failing one go
    // unchecked.
    ASSERT_TRUE(got.has_value());
    ASSERT_FALSE(got->is_error());
    // The result must carry exactly the unit name asked for.
    EXPECT_EQ(got->unit(), std::optional<std::string_view>(r.to));
    expect_near_reference(r, *got->number());
  }
}

// The units added with dimensions, converted by the unit system (compound
// units included), against the same kind of published values: NIST SP 811
// appendix B.8 and the SI brochure's definitions, the IAU's for the
// astronomical units. "0" means exact.
TEST(ConversionReferenceTest, DerivedUnitsAgreeWithPublishedDefinitions) {
  // The from and to texts here may be compound. A worked row is 1 mile·hr⁻¹ = 1609.344 m / 3600 s
  // = 0.44704 m/s. Another is 100 Mbit·sec⁻¹ divided by 8 bits per byte, which gives 12.5
  // Mbyte·sec⁻¹.
  const Row rows[] = {
      // force, energy, power
      {"1", "newton", "kgram*m*sec^-2", "1", "0"},
      {"1", "kjoule", "newton*m", "1000", "0"},
      {"1", "calorie", "joule", "4.184", "0"},
      {"1", "kcalorie", "kjoule", "4.184", "0"},
      {"1", "kwatthour", "Mjoule", "3.6", "0"},
      {"1", "btu", "joule", "1055.05585262", "0"},
      {"1", "electronvolt", "joule", "0.0000000000000000001602176634", "0"},
      {"1", "Gelectronvolt", "electronvolt", "1000000000", "0"},
      {"1", "kwatt", "joule*sec^-1", "1000", "0"},
      {"1", "volt*ampere", "watt", "1", "0"},
      {"1", "ohm", "volt*ampere^-1", "1", "0"},
      {"1", "coulomb", "ampere*sec", "1", "0"},
      {"1", "khertz", "sec^-1", "1000", "0"},
      // pressure
      {"1", "psi", "kpascal", "6.894757293168361336722673445", "1e-27"},
      {"1", "bar", "psi", "14.50377377302092151542410280", "1e-27"},
      {"1", "atm", "kpascal", "101.325", "0"},
      {"1", "atm", "mbar", "1013.25", "0"},
      {"1", "mmhg", "pascal", "133.322387415", "0"},
      {"760", "mmhg", "atm", "1.000000142466321243523316062", "1e-27"},  // the conventional mmHg is not 1/760 atm
      // speed
      {"1", "mph", "km*hr^-1", "1.609344", "0"},
      {"1", "knot", "km*hr^-1", "1.852", "0"},
      {"1", "kph", "m*sec^-1", "0.2777777777777777777777777778", "1e-27"},
      // astronomy
      {"1", "au", "km", "149597870.7", "0"},
      {"1", "lightyear", "km", "9460730472580.8", "0"},
      {"1", "parsec", "m", "30856775814913672.78913937958", "1e-27"},
      {"1", "parsec", "lightyear", "3.261563777167433562138639707", "1e-27"},
      // mass and length
      {"1", "ton", "kgram", "907.18474", "0"},
      {"1", "longton", "kgram", "1016.0469088", "0"},
      {"7000", "grain", "pound", "1", "0"},
      {"1", "troyounce", "gram", "31.1034768", "0"},
      {"1", "thou", "mm", "0.0254", "0"},
      // compound forms
      {"1", "mile*hr^-1", "m*sec^-1", "0.44704", "0"},
      {"100", "Mbit*sec^-1", "Mbyte*sec^-1", "12.5", "0"},
      {"1", "Gbyte", "Mbit", "8000", "0"},
      // units people name: NIST SP 811 B.8 and Handbook 44 C, the SI brochure, IEC 80000-13
      {"1", "floz", "mlitre", "29.5735295625", "0"},
      {"128", "floz", "gallon", "1", "0"},
      {"1", "galimp", "litre", "4.54609", "0"},
      {"1", "qtimp", "mlitre", "1136.5225", "0"},
      {"1", "ptimp", "mlitre", "568.26125", "0"},
      {"1", "gillimp", "mlitre", "142.0653125", "0"},
      {"1", "flozimp", "mlitre", "28.4130625", "0"},
      {"1", "hp", "ft*lbf*sec^-1", "550", "0"},
      {"1", "hp", "watt", "745.69987158227022", "0"},
      {"1", "metrichp", "kgf*m*sec^-1", "75", "0"},
      {"1", "Mbps", "Mbyte*sec^-1", "0.125", "0"},
      {"1", "Gbps", "kbps", "1000000", "0"},
      {"1", "mpg", "km*litre^-1", "0.4251437074302720034011496594", "1e-27"},
      {"1", "mpgimp", "mpg", "0.8326741846289888673563435832", "1e-27"},
      {"1", "lp100km", "litre*km^-1", "0.01", "0"},
      {"1", "kgf", "newton", "9.80665", "0"},
      {"16", "ozf", "lbf", "1", "0"},
      {"1", "lbf", "kgf", "0.45359237", "0"},  // the pound's weight, as the kilogram-force is the kilogram's
      {"1", "therm", "Mjoule", "105.4804", "0"},
      {"1", "rod", "m", "5.0292", "0"},
      {"1", "fathom", "m", "1.8288", "0"},
      {"100", "link", "chain", "1", "0"},
      {"1", "fortnight", "hr", "336", "0"},
      {"1", "tesla", "weber*m^-2", "1", "0"},
      {"1", "weber", "volt*sec", "1", "0"},
      {"1", "gauss", "mtesla", "0.1", "0"},
      {"1", "maxwell", "weber", "0.00000001", "0"},
      {"1", "rpm", "hertz", "0.0166666666666666666666666667", "1e-27"},
      {"1", "ppm", "ppb", "1000", "0"},
      {"1", "barn", "m2", "0.0000000000000000000000000001", "0"},
      {"1", "angstrom", "nm", "0.1", "0"},
  };
  // The ConverterChain stays unused here. The fixture supplies the registered factor table that
  // the UnitSystem works from.
  Chain c;
  UnitSystem system(c.factors);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.amount) + " " + r.from + " in " + r.to);
    // Both unit texts must parse, as the parsed optionals are dereferenced unchecked.
    UnitSystem::Converted got = system.convert(*Decimal::parse(r.amount), *CompoundUnit::parse(r.from),
                                               *CompoundUnit::parse(r.to));
    // The value is only meaningful once the status is Ok, hence the ASSERT before it is read.
    ASSERT_EQ(got.status, UnitSystem::Status::Ok);
    expect_near_reference(r, got.value);
  }
}

}  // namespace
}  // namespace ravix::units
