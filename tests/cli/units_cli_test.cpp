#include <gtest/gtest.h>

#include "support/cli_table.h"

namespace ravix::testing {
namespace {

using Case = CliCase;

TEST(UnitsCliTest, Conversions) {
  const Case cases[] = {
      {"5 km in miles", "3.11 mi."},
      {"5 km in m", "5000 m"},
      {"1 ft in inch", "12 ″"},
      {"10 in km", "10 km"},
      {"5 kg in m", "error"},
      {"5 km in km", "5 km"},
      {"100 celsius in fahrenheit", "212.00 °F"},
      {"0 K in °C", "-273.15 °C"},
      {"-40 °F in °C", "-40.00 °C"},
      {"1 acre in sqft", "43560 ft²"},  // the acre is exactly 4046.8564224 m² (was 43560.04 with 4046.86)
      {"2 ha in acres", "4.94 acre"},
      {"1 litre in cc", "1000 cm³"},
      {"1 acre in m2", "4046.86 m²"},  // m2 is read as the square metre (was an error)
      {"1 month in days", "30 day"},
      {"1 year in days", "365 day"},
      {"1 week in days", "7 day"},
      {"90 degree in radian", "1.57 rad"},
      {"1 kB in bit", "8000 b"},
      {"1 KB in bit", "8000 b"},  // KB is the kilobyte, as everyone reads it (was the kilobit)
      {"1 MB in kB", "1000 kB"},
      {"1 ct in g", "10000.00 g"},
      {"1 Yt in g", "1e30 g"},  // 10^30 g is held now (was an error)
      {"1 kilom in m", "1000 m"},
  };
  expect_printed(cases);
}

TEST(UnitsCliTest, QuantitiesInArithmetic) {
  const Case cases[] = {
      {"5 km + 300 m in miles", "3.29 mi."},
      {"5 km + 300 m", "5300 m"},
      {"1 km + 500 m", "1500 m"},
      {"500 m + 1 km", "1.5 km"},
      {"5 + 3 km", "8 km"},
      {"5 km + 3", "8 km"},
      {"1 kg + 500 g", "1500 g"},
      {"1 km + 500 g", "error"},  // a length and a mass do not add (was 501 g)
  };
  expect_printed(cases);
}

TEST(UnitsCliTest, QuantitySequences) {
  const Case cases[] = {
      {"5 ft 3 inch", "63 ″"},
      {"5 ft 3 in", "63 \xE2\x80\xB3"},  // "in" with no target after it is the inch (was 3 ft)
      {"2 h 30 min", "150 min"},
      {"2 * 1 h 30 min", "180 min"},  // the run is summed inside the right operand, not joined
      {"1 km 500 m", "1500 m"},
      {"1 km 500 g", "error"},  // a length and a mass do not add (was 501 g)
      {"1 m 2 cm in 3 m 4 cm", "error"},  // the 3 m 4 cm was dropped (was 1.02 m)
      {"5 km 3", "3 km"},
  };
  expect_printed(cases);
}

TEST(UnitsCliTest, Scales) {
  const Case cases[] = {
      {"3 million", "3000000"},
      {"5 k", "5000"},
      {"5 M", "5000000"},
      {"2 billion", "2000000000"},
      {"3 th", "3000"},
      {"3 th.", "3000"},
      {"3 Thousand", "3000"},
      {"3 THOUSAND", "3"},
      {"5 b", "5 b"},
      // A number word standing alone (it was an error before number words).
      {"million", "1000000"},
      {"2 thousand km in m", "2000000 m"},
      {"79228162514264337593543950335 k", "7.92e31"},  // past 96 bits: 28 digits (was an error)
  };
  expect_printed(cases);
}

TEST(UnitsCliTest, Percentages) {
  const Case cases[] = {
      {"20% of 50", "10.0"},
      {"20% on 50", "60.0"},
      {"20% off 50", "40.0"},
      {"20% of what is 10", "50"},
      {"20% on what is 60", "50"},
      {"20% off what is 40", "50"},
      // "as a %" multiplies by a hundred before dividing (were 40.0 %, 20.0 %, 50.0 %).
      {"20 as a % of 50", "40 %"},
      {"60 as a % on 50", "20 %"},
      {"40 as a % off 50", "20 %"},
      {"60 as a percent increase of 50", "20 %"},
      {"15% of 80 km", "12.00 km"},
      {"10% of 50%", "5.0 %"},
      {"500 m as a % of 1 km", "50 %"},
      {"20 of 50", "error"},  // not a percentage, and the 50 was dropped (was 20)
      {"0% of what is 10", "error"},
      {"100% off what is 10", "error"},
      {"20 as a % of 0", "error"},
      {"20% of 50 + 10", "12.0"},
  };
  expect_printed(cases);
}

}  // namespace
}  // namespace ravix::testing
