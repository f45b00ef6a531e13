// Quantities as people write them by hand: rates per unit, fractions and
// mixed numbers, feet and inches, temperature letters and what a conversion
// converts to. Money rows get their rates from a local HTTPS server.

#include <gtest/gtest.h>

#include "support/cli_table.h"
#include "support/https_server.h"

namespace ravix::testing {
namespace {

using Case = CliCase;

TEST(WrittenQuantitiesCliTest, AUnitAfterSlashOrPerIsOneOfIt) {
  const Case cases[] = {
      {"650 per day", "650 /day"},
      {"650 / day", "650 /day"},  // the unit was dropped (650)
      {"650 per day * 3 days", "1950"},  // was 1950 day²
      {"650 / day * 3 days", "1950"},
      {"200 per kg * 500 g", "100.00"},
      // Between two values "per" divides.
      {"10 km per 2 h", "5 km/h"},     // was an error
      {"3 apples per 2 kg", "1.5 /kg"},  // was 3 kg
      {"100 per 4", "25"},
      // Words before "per" are a label, as elsewhere; a power after the unit stays its own.
      {"15 tiles per m2 * 14.7 m2", "220.5"},  // was 29.4 m³
      {"5 apples + 3 pears", "8"},
      // A unit after a number is still a compound unit; a number after the slash is arithmetic.
      {"100 km per hour", "100 km/h"},
      {"1 kg per m3", "1 kg/m\xC2\xB3"},
      {"10 / 2 km", "5 /km"},
      {"10 / 4 s", "2.5 Hz"},  // per second is the hertz, a named coherent unit
      // A rate converts to a rate written the same way.
      {"650 per day in per week", "4550 /w"},
      {"650 / day in /week", "4550 /w"},
  };
  expect_printed(cases);
}

TEST(WrittenQuantitiesCliTest, FractionsBeforeAUnitAndMixedNumbers) {
  const Case cases[] = {
      {"1/2 inch", "0.5 \xE2\x80\xB3"},  // was 0.5 ″⁻¹
      {"3/4 cup in tbsp", "12 tbsp."},  // exact with the cup at its published 236.5882365 mL
      {"1/3 cup + 1/4 cup", "0.58 cup"},
      // Parentheses or spaces around the slash keep the division.
      {"1/(2 in)", "0.5 /\xE2\x80\xB3"},
      {"1 / 2 inch", "0.5 /\xE2\x80\xB3"},
      {"10/2 km", "5 km"},
      {"1 1/2 cups in ml", "354.88 mL"},
      {"2 1/2 inches * 4", "10.0 \xE2\x80\xB3"},
      {"1 2/3 + 4 5/6", "6.50"},
      {"-8 1/2", "-8.5"},
      {"10 / 1 1/2", "6.67"},
      {"10 - 8 1/2", "1.5"},
      {"1 1/4 + 2 3/8", "3.63"},
      {"x = 1 1/2 cups", "1.5 cup"},
      // Only a proper fraction completes a whole number.
      {"1 3/2", "error"},
      {"1 1/2/3", "error"},
  };
  expect_printed(cases);
}

TEST(WrittenQuantitiesCliTest, FractionCharacters) {
  const Case cases[] = {
      {"1\xC2\xBD cups", "1.5 cup"},              // 1½: was 1 cup
      {"1 \xC2\xBD cups in ml", "354.88 mL"},     // 1 ½: was one cup
      {"\xC2\xBE inch in mm", "19.05 mm"},        // ¾
      {"2 \xE2\x85\x93 + 1", "3.33"},             // 2 ⅓
      {"\xE2\x85\x9E + \xE2\x85\x9B", "1.00"},    // ⅞ + ⅛
  };
  expect_printed(cases);
}

TEST(WrittenQuantitiesCliTest, InAfterANumberIsTheInchUnlessATargetFollows) {
  const Case cases[] = {
      {"5 ft 3 in + 2 ft 10 in", "97 \xE2\x80\xB3"},  // was 3 ft
      {"12 ft + 6 in", "150 \xE2\x80\xB3"},            // was 18 ft
      {"8 ft - 3 ft 7 in", "53 \xE2\x80\xB3"},         // was 1 ft
      {"5in + 2ft in cm", "73.66 cm"},                 // was 5 ft
      {"2.3m in in", "90.55 \xE2\x80\xB3"},            // was 2.3 m
      {"6 ft 2 in in cm", "187.96 cm"},
      {"5 ft 3 in in ft", "5.25 ft"},
      {"12 in", "12 \xE2\x80\xB3"},
      // A run of one dimension is an operand.
      {"9 ft 6 in / 2", "57 \xE2\x80\xB3"},
      {"(5m+3in)*7", "1398.95 \xE2\x80\xB3"},  // was 56 m
      // A target after "in" keeps it the conversion.
      {"10 in km", "10 km"},
      {"5 in (cm)", "5 cm"},
      {"255 in hex", "0xff"},
  };
  expect_printed(cases);
}

TEST(WrittenQuantitiesCliTest, FeetAndInchesMarks) {
  const Case cases[] = {
      {"5'11\" in cm", "180.34 cm"},                        // was an error
      {"6' 2\"", "74 \xE2\x80\xB3"},                        // was an error
      {"6\xE2\x80\xB2 2\xE2\x80\xB3", "74 \xE2\x80\xB3"},    // 6′ 2″
      {"6\xE2\x80\x99 2\xE2\x80\x9D", "74 \xE2\x80\xB3"},    // 6’ 2”
      {"12' 6\" x 10' 4\" in sq ft", "129.17 ft\xC2\xB2"},
      {"1/2\" + 3/8\"", "0.88 \xE2\x80\xB3"},
      // An apostrophe before letters is no mark.
      {"the 90's", "90"},
  };
  expect_printed(cases);
}

TEST(WrittenQuantitiesCliTest, TemperatureLettersInAConversion) {
  const Case cases[] = {
      {"180 c to f", "356.00 \xC2\xB0" "F"},  // was 180
      {"90 f in c", "32.22 \xC2\xB0" "C"},    // was 90
      {"-40 c in f", "-40.00 \xC2\xB0" "F"},
      {"100 celsius in k", "373.15 K"},
      {"5 \xE2\x84\x83 in \xE2\x84\x89", "41.00 \xC2\xB0" "F"},  // 5 ℃ in ℉: was 5
      // Nowhere else do the letters change meaning.
      {"100 c", "29979245800 m/s"},  // c alone is the speed of light, here in a product (was 100)
      {"5 k", "5000"},
  };
  expect_printed(cases);
}

TEST(WrittenQuantitiesCliTest, ConversionTargets) {
  const Case cases[] = {
      {"1024 MB in GB", "1.02 GB"},  // GB was the zone link: an error
      {"1 TB in GB", "1000 GB"},
      {"36\xC2\xB7km/h in mph", "22.37 mph"},  // 36·km/h: was 36 mph
      {"1 kWh in kW h", "1 kW\xC2\xB7h"},
      {"5 km in blah", "error"},  // was 5 km
      {"5 km in km/blah", "error"},  // was 5 km
      {"5 kWh in blah h", "error"},
      {"5 km in m please", "5000 m"},  // words after a target are a label
      {"500 g in stones2", "error"},
  };
  expect_printed(cases);
  // After a date-time the word stays the zone; a word that names no zone is an error.
  EXPECT_NE(calc("now in GB"), "error");
  EXPECT_EQ(calc("now in Tokio"), "error");  // was the time here, as if converted
  EXPECT_EQ(calc("14:30 in Tokio"), "error");
  EXPECT_EQ(run_cli({"5 km in blah"}).err, "ravix-cli: line 1: unknown unit `blah`\n");
}

TEST(WrittenQuantitiesCliTest, MoneyIsADimensionOfRates) {
  HttpsServer server;
  ASSERT_TRUE(server.ok()) << "the local HTTPS server did not start";
  server.put("rates", R"({"rates": {"USD": 1, "EUR": 0.92}})", 200, {"Content-Type: application/json"});
  auto env = server.cli_env();
  env["TMPDIR"] = make_temp_dir();
  const Case cases[] = {
      {"$85/h * 37.5 h", "$3187.5"},                       // was $3187.5·h
      {"7.5 kWh * \xE2\x82\xAC" "0.30/kWh", "\xE2\x82\xAC 2.25"},  // was 2.25 kWh·EUR
      {"\xE2\x82\xAC" "4,500 per month * 12", "\xE2\x82\xAC 54000/mon."},
      {"56 L * 1.85 EUR/L", "\xE2\x82\xAC 103.60"},
      {"10 USD/h in EUR/h", "\xE2\x82\xAC 9.20/h"},
      {"$85 per hour in EUR per hour", "\xE2\x82\xAC 78.20/h"},
      {"5 EUR in QQQ", "error"},  // was € 5
  };
  expect_printed(cases, env);
  EXPECT_EQ(run_cli({"5 EUR in QQQ"}, env).err, "ravix-cli: line 1: unknown unit `QQQ`\n");
}

}  // namespace
}  // namespace ravix::testing
