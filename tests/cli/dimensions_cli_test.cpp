// Quantities with dimensions, as a user sees them: compound units written
// after a number, arithmetic that combines units, conversions between
// compound units, and the errors where units do not fit together.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_cli.h"

namespace ravix::testing {
namespace {

struct Case {
  const char* expression;
  const char* printed;
};

void expect_all(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(calc(c.expression), c.printed) << c.expression;
}

TEST(DimensionsCliTest, ProductsAndQuotientsCombineUnits) {
  expect_all({
      {"3 m * 4 m", "12 m²"},
      {"10 km / 2 h", "5 km/h"},
      {"10 km / 2 km", "5"},  // one dimension: a plain number
      {"5 GB / 10 MB/s", "500 s"},
      {"100 W * 5 h in kWh", "0.5 kWh"},
      {"100 W * 5 h", "500 W·h"},  // named units stay as written
      {"3 m * 4 km", "12000 m²"},  // into the length written first
      {"10 m / 4 s^2", "2.5 m/s²"},
      {"10 / 4 s", "2.5 Hz"},  // s⁻¹ is the hertz, a named coherent unit (was 2.5 s⁻¹)
      {"5 km * 2", "10 km"},
      {"2 * 5 km", "10 km"},
      {"(3 m)^2", "9 m²"},
      {"5 m^2", "5 m²"},  // the power belongs to the unit
      {"sqrt(16 m²)", "4 m"},
      {"sqrt(8 m³)", "error"},  // √m³ is no unit
  });
}

std::string repeated(const char* term, int times, const char* op) {
  std::string out = term;
  for (int i = 1; i < times; ++i) out = out + " " + op + " " + term;
  return out;
}

// A unit term keeps its power as one number up to 24, written, raised or
// built up by products; past it the line is an error with that reason (a
// product of 26 lengths used to print km^25*km, m^24 failed where m^12 did not).
TEST(DimensionsCliTest, UnitPowersUpTo24) {
  const std::string km24 = repeated("2 km", 24, "*"), km25 = repeated("2 km", 25, "*"),
                    km26 = repeated("2 km", 26, "*");
  const std::string quotient = repeated("30 km", 30, "/") + " / " + repeated("30 m", 30, "/");
  const Case cases[] = {
      {"1 m^24", "1 m²⁴"},
      {"1 m^-24", "1 /m²⁴"},  // a unit with nothing above the line reads as a rate
      {"(2 km)^24", "16777216 km²⁴"},
      {km24.c_str(), "16777216 km²⁴"},
      {"1 m2^12", "1 m²⁴"},  // m² to the 12th is m to the 24th
      {"1 m^25", "error"},
      {"1 m^-25", "error"},
      {"(1 m)^100", "error"},
      {"1 m2^13", "error"},
      {km25.c_str(), "error"},
      {km26.c_str(), "error"},
      {quotient.c_str(), "error"},
  };
  for (const Case& c : cases) {
    CliRun run = run_cli({c.expression});
    EXPECT_EQ(run.out, std::string(c.printed) + "\n") << c.expression;
    if (std::string_view(c.printed) == "error") {
      EXPECT_EQ(run.err, "ravix-cli: line 1: unit power beyond 24\n") << c.expression;
    }
  }
}

TEST(DimensionsCliTest, SumsAndConversionsNeedOneDimension) {
  expect_all({
      {"5 kg + 3 m", "error"},
      {"5 kg in m", "error"},
      {"100 °C + 5 m", "error"},
      {"20 °C * 2 m", "error"},
      {"5 apples in kg", "error"},  // a word that is no unit is not dropped
      {"1 foo in m", "error"},
      // a plain number takes the other side's unit
      {"5 + 3 km", "8 km"},
      {"5 in km", "5 km"},
      {"100 °C in °F", "212.00 °F"},  // temperatures keep their scales
  });
}

TEST(DimensionsCliTest, CompoundConversions) {
  expect_all({
      {"100 km/h in mph", "62.14 mph"},
      {"60 mph in km/h", "96.56 km/h"},
      {"100 Mbit/s in MB/s", "12.5 MB/s"},
      {"1 mile / 8 minutes in km/h", "12.07 km/h"},  // the conversion takes the whole quotient
      {"9.81 m/s^2 * 70 kg in N", "686.70 N"},
      {"10 A * 11 V in W", "110 W"},
      {"1 kWh in J", "3600000 J"},
      {"5 kWh in MJ", "18 MJ"},
      {"20 km per hour in m/s", "5.56 m/s"},
      {"3 N m in J", "3 J"},
      {"1 N in kg*m/s^2", "1 kg·m/s²"},
      {"1 knot in km/h", "1.85 km/h"},
  });
}

TEST(DimensionsCliTest, WrittenForms) {
  expect_all({
      {"5 m/s^2", "5 m/s²"},
      {"5 m/s²", "5 m/s²"},
      {"3 N·m", "3 N·m"},
      {"2 kg*m", "2 kg·m"},
      {"1 km2 in m2", "1000000 m²"},
      {"1 m2 in ft2", "10.76 ft²"},
      {"4 m^2 in ft^2", "43.06 ft²"},
      {"2 m² in cm²", "20000 cm²"},
      {"1 ft^3 in litre", "28.32 L"},
      {"2 cubic ft in L", "56.63 L"},
      {"3 sq m in sq ft", "32.29 ft²"},
      // "in" after a number, before a conversion word, is the inch
      {"6 ft 2 in in cm", "187.96 cm"},
      {"72 in in ft", "6 ft"},
  });
}

TEST(DimensionsCliTest, UnitsPeopleUse) {
  expect_all({
      {"1 au in meter", "149597870700 m"},
      {"1 ton in kg", "907.18 kg"},
      {"1 long ton in kg", "1016.05 kg"},
      {"1 parsec in km", "30856775814913.67 km"},
      {"1 light year in km", "9460730472580.8 km"},
      {"1 psi in kPa", "6.89 kPa"},
      {"1 bar in psi", "14.50 psi"},
      {"1 atm in mmHg", "760.00 mmHg"},
      {"1 hPa in Pa", "100 Pa"},
      {"1 kcal in kJ", "4.18 kJ"},
      {"1 kcal in cal", "1000 cal"},
      {"1 BTU in J", "1055.06 J"},
      {"1 MeV in eV", "1000000 eV"},
      {"10 mil in mm", "0.25 mm"},
      {"1 troy ounce in g", "31.10 g"},
      {"7000 grains in lb", "1.00 lb"},
  });
}

TEST(DimensionsCliTest, SymbolsAndZoneNames) {
  expect_all({
      {"500 ml in cups", "2.11 cup"},  // the symbol is mL
      {"1 kw in W", "1000 W"},
      {"1 MB in KB", "1000 kB"},  // KB is the kilobyte
      {"1 KB in B", "1000 B"},
      {"1 kb in b", "1000 b"},  // kb stays the kilobit
      {"5 GB", "5 GB"},  // a unit after a number, not the zone
      {"1 GB in MB", "1000 MB"},
  });
  // Not after a number, GB is still the zone of Great Britain.
  EXPECT_NE(calc("now in GB").find(':'), std::string::npos) << calc("now in GB");
}

TEST(DimensionsCliTest, JsonNamesACompoundUnitAndItsDisplay) {
  CliRun run = run_cli({"--json", "10 km/h"});
  nlohmann::json line = nlohmann::json::parse(run.out);
  EXPECT_EQ(line["text"], "10 km/h");
  EXPECT_EQ(line["kind"], "quantity");
  EXPECT_EQ(line["unit"], (nlohmann::json{{"name", "km*hr^-1"}, {"display", "km/h"}}));

  run = run_cli({"--json", "5 kg + 3 m"});
  line = nlohmann::json::parse(run.out);
  EXPECT_EQ(line["error"]["kind"], "incompatible_units");
  EXPECT_EQ(line["error"]["message"], "incompatible units kg and m");
  run = run_cli({"--json", "5 apples in kg"});
  EXPECT_EQ(nlohmann::json::parse(run.out)["error"]["kind"], "unknown_unit");
}

}  // namespace
}  // namespace ravix::testing
