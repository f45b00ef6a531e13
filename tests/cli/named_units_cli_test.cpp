#include <gtest/gtest.h>

#include "support/cli_table.h"

namespace ravix::testing {
namespace {

using Case = CliCase;

// The answer with twelve places, where the last digits of a factor show.
std::string calc_precise(const std::string& expression) {
  const std::string out = run_cli({"-p", "12", expression}).out;
  return out.substr(0, out.find('\n'));
}

TEST(NamedUnitsCliTest, UnitsPeopleName) {
  const Case cases[] = {
      {"500 g in lbs", "1.10 lb"},
      {"23 kg in lbs", "50.71 lb"},
      {"1 fl oz in ml", "29.57 mL"},
      {"2 cups in fl oz", "16 fl oz"},
      {"1 imperial gallon in L", "4.55 L"},
      {"1 UK gallon in gallons", "1.20 gal."},
      {"1 imperial quart in ml", "1136.52 mL"},
      {"1 UK pint in ml", "568.26 mL"},
      {"1 imperial gill in ml", "142.07 mL"},
      {"1 UK fl oz in ml", "28.41 mL"},
      {"100 hp in kW", "74.57 kW"},
      {"1 PS in hp", "0.99 hp"},
      {"10 GB / 100 Mbps", "800.0 s"},  // a size over a rate is a time
      {"1 Gbps in Mbps", "1000 Mbps"},
      {"100 Mbps in MB/s", "12.5 MB/s"},
      {"56 kbps in bit/s", "56000 b/s"},
      {"20 Mb/s in Mbps", "20 Mbps"},
      {"100 lbf in N", "444.82 N"},
      {"10 kgf in N", "98.07 N"},
      {"10 kp in lbf", "22.05 lbf"},
      {"1 therm in MJ", "105.48 MJ"},
      {"1 therm in BTU", "99976.13 BTU"},
      {"1 rod in ft", "16.5 ft"},
      {"1 fathom in ft", "6 ft"},
      {"100 links in chains", "1.00 chain"},
      {"1 fortnight in days", "14 day"},
      {"1 gauss in mT", "0.1 mT"},
      {"1 T in gauss", "10000 gauss"},  // "Gs" is the gigasecond
      {"5 t in kg", "5000 kg"},  // lower case stays the tonne
      {"1 Wb in maxwell", "100000000 Mx"},
      {"450 ppm in ppb", "450000 ppb"},
      {"1 Å in nm", "0.1 nm"},
      {"5 angstrom in pm", "500 pm"},
  };
  expect_printed(cases);
}

// Fuel economy both ways round, and turns as an angular speed; no other
// units of inverse or angle-less dimensions convert.
TEST(NamedUnitsCliTest, FuelEconomyAndTurnRates) {
  const Case cases[] = {
      {"6.5 l/100km in mpg", "36.19 mpg"},
      {"30 mpg in l/100km", "7.84 L/100 km"},
      {"30 mpg UK in L/100 km", "9.42 L/100 km"},
      {"30 mpg in mpg UK", "36.03 mpg (UK)"},
      {"0 mpg in l/100km", "error"},  // no distance per volume is an infinite consumption
      {"10 rpm in rad/s", "1.05 rad/s"},
      {"360 deg/s in rpm", "60.00 rpm"},
      {"3000 rpm in Hz", "50 Hz"},
      {"10 rpm in s", "error"},
      {"5 Hz in s", "error"},
      {"1 acre in mpg", "error"},
  };
  expect_printed(cases);
}

// Factors mended to their exact published definitions (the old answers
// came from rounded factors).
TEST(NamedUnitsCliTest, CatalogueFactorsAreExactDefinitions) {
  const Case cases[] = {
      {"1 nautical mile in m", "1852 m"},                 // was 1853.184 m (the Admiralty mile)
      {"1 cable in m", "185.2 m"},                        // was 185.3184 m
      {"1 acre in sq ft", "43560 ft²"},                   // was 43560.04 ft²
      {"1 acre in m2", "4046.8564224 m²"},                // was 4046.86 m²
      {"1 ping in m2", "3.305785123967 m²"},              // 400/121; was 3.306 m²
      {"1 pt in mm", "0.352777777778 mm"},                // 0.0254/72 m; was 0.35277777 mm
      {"1 cup in ml", "236.5882365 mL"},                  // was 236.588237 mL
      {"1 gallon in ml", "3785.411784 mL"},               // was 3785.41178 mL
      {"1 tbsp in ml", "14.78676478125 mL"},              // was 14.7867648 mL
      {"1 tsp in ml", "4.92892159375 mL"},                // was 4.92892159 mL
      {"1 hp in W", "745.699871582270 W"},
  };
  for (const Case& c : cases) EXPECT_EQ(calc_precise(c.expression), c.printed) << c.expression;
}

// A product of units equal to one named coherent SI unit is shown as it;
// units written as a compound, and products with a factor, keep their form.
TEST(NamedUnitsCliTest, ResultUnits) {
  const Case cases[] = {
      {"0.5 * 2 kg * (3 m/s)^2", "9.0 J"},
      {"10 N / 2 m/s^2", "5 kg"},
      {"1 / (50 Hz)", "0.02 s"},
      {"9.81 m/s^2 * 75 kg", "735.75 N"},
      {"2 A * 3 Ω", "6 V"},
      {"10 A * 11 V", "110 W"},  // was 110 A·V
      {"2 N * 3 m", "6 J"},
      {"60 mph * 2 h", "120 mi."},  // the hours cancel
      {"100 W * 5 h", "500 W·h"},   // 3600 J, no coherent unit
      {"10 km / 2 h", "5 km/h"},
      {"60 km/h", "60 km/h"},
      {"5 N·m", "5 N·m"},
      {"2 N·m * 3", "6 N·m"},
      {"3 kWh * 2", "6 kWh"},
      {"3 m * 4 m", "12 m²"},
      // the shown unit is the line's last step: inside, the units cancel
      {"(2 A * 3 Ω) / 3 Ω", "2 A"},
      {"2 A * 3 Ω in mV", "6000 mV"},
      {"60 mph * 2 h in km", "193.12 km"},
  };
  expect_printed(cases);
}

// A variable keeps the units it was computed in, so later lines cancel them.
TEST(NamedUnitsCliTest, VariablesKeepTheirUnitsAcrossLines) {
  const CliRun run = run_cli({}, {}, {"p = 2 A * 3 Ω\np / 3 Ω\np\n", std::nullopt});
  EXPECT_EQ(run.out, "6 V\n2 A\n6 V\n");
}

TEST(NamedUnitsCliTest, MixedUnitResults) {
  const Case cases[] = {
      {"3 m in feet and inches", "9 ft 10.11 in"},
      {"3 m in ft and in", "9 ft 10.11 in"},
      {"855 min in h and min", "14 h 15 min"},
      {"1.5 h in h and min", "1 h 30 min"},
      {"59.999 min in h and min", "1 h 0 min"},  // the rounded minutes carry into the hour
      {"2 kg in lb and oz", "4 lb 6.55 oz"},
      {"80 kg in st and lb", "12 st 8.37 lb"},
      {"-1 m in ft and in", "-3 ft 3.37 in"},
      {"20 cm in ft and in", "7.87 in"},
      {"x = 3 m in ft and in", "9 ft 10.11 in"},
      {"5 kg in ft and in", "error"},
      {"5 ft in kg and m", "error"},
      {"1 + 2 and 3", "6"},  // "and" between numbers still adds
  };
  expect_printed(cases);
}

}  // namespace
}  // namespace ravix::testing
