/*
 * Tests the city words derived from zone names and the detection of zone-like names the database
 * lacks. zone_cities takes the last part of each catalogued name, with underscores read as spaces.
 * It keeps only words that point to one zone, and drops words a unit predicate claims and words
 * that are not place names. zone_areas collects the first parts of names. unknown_zone_names uses
 * those areas to report slash-joined words under a known area that the catalogue does not hold.
 */
#include "tz/zone_cities.h"
#include "tz/zone_like_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/run_cli.h"

namespace ravix::tz {
namespace {

namespace fs = std::filesystem;

// emplace fails on a repeated word, so a city word listed twice fails the test instead of being
// silently overwritten.
std::map<std::string, std::string> as_map(const std::vector<ZoneCity>& cities) {
  std::map<std::string, std::string> out;
  for (const ZoneCity& c : cities) EXPECT_TRUE(out.emplace(c.word, std::string(c.zone)).second) << c.word;
  return out;
}

// The predicate zone_cities consults for unit words; only Acre counts here, which is why
// Brazil/Acre yields no city word.
bool unit_word(std::string_view word) { return word == "Acre"; }

TEST(ZoneCitiesTest, LastPartsThatNameOneZone) {
  const fs::path dir = testing::make_temp_dir();
  // The links make shared last parts. US/Central and Canada/Central point to different zones,
  // while America/Buenos_Aires points to the zone that has the same last part. Two Jan_Mayen zones
  // exist with no link between them.
  std::ofstream(dir / "tzdata.zi") << "# version 2099z\n"
                                      "Z America/New_York -4:56:2 - LMT 1883 N 18 17u\n"
                                      "Z Asia/Tokyo 9:18:59 - LMT 1887 D 31 15u\n"
                                      "Z America/Chicago -5:50:36 - LMT 1883 N 18 18u\n"
                                      "Z America/Winnipeg -6:28:36 - LMT 1887 Jul 16\n"
                                      "Z America/Argentina/Buenos_Aires -3:53:48 - LMT 1894 O 31\n"
                                      "Z America/Rio_Branco -4:31:12 - LMT 1914\n"
                                      "Z Australia/Sydney 10:4:52 - LMT 1895 F\n"
                                      "Z Asia/Kolkata 5:53:28 - LMT 1854 Jun 28\n"
                                      "Z Indian/Christmas 7 - +07\n"
                                      "Z Etc/GMT+5 -5 - -05\n"
                                      "Z Europe/London -0:1:15 - LMT 1847 D\n"
                                      "Z America/Port-au-Prince -4:49:20 - LMT 1890\n"
                                      "Z Atlantic/Jan_Mayen 1 - CET\n"
                                      "Z Europe/Jan_Mayen 1 - CET\n"
                                      "L America/Chicago US/Central\n"
                                      "L America/Winnipeg Canada/Central\n"
                                      "L America/Argentina/Buenos_Aires America/Buenos_Aires\n"
                                      "L America/Rio_Branco Brazil/Acre\n"
                                      "L Australia/Sydney Australia/ACT\n"
                                      "L Asia/Kolkata Asia/Calcutta\n"
                                      "L Asia/Tokyo Japan\n"
                                      "L Europe/London Europe/Jersey\n";
  const ZoneCatalog zones(dir);
  const std::map<std::string, std::string> expected = {
      {"New York", "America/New_York"},
      {"Tokyo", "Asia/Tokyo"},
      {"Chicago", "America/Chicago"},
      {"Winnipeg", "America/Winnipeg"},
      // A zone and its link share the last part: the zone's own name serves.
      {"Buenos Aires", "America/Argentina/Buenos_Aires"},
      {"Rio Branco", "America/Rio_Branco"},
      {"Sydney", "Australia/Sydney"},
      {"Kolkata", "Asia/Kolkata"},
      {"Calcutta", "Asia/Calcutta"},
      {"London", "Europe/London"},
      {"Port-au-Prince", "America/Port-au-Prince"},
      // Left out: "Central" (two zones), "Acre" (a unit word), "ACT" and
      // "GMT+5" (no place names), "Christmas" and "Jersey" (ordinary words),
      // "Jan Mayen" (two zones that are no links of each other), "Japan"
      // (no last part: a zone word already).
  };
  // Each surviving word maps to one zone: where a zone and its link share a last part, the zone's
  // own name is used.
  EXPECT_EQ(as_map(zone_cities(zones, unit_word)), expected);
}

TEST(ZoneCitiesTest, TheSystemDatabase) {
  // The system database must yield well-known cities and none of the region words, abbreviations
  // or unit words in the second list.
  const std::map<std::string, std::string> cities = as_map(zone_cities(ZoneCatalog::system(), unit_word));
  for (const auto& [word, zone] : std::map<std::string, std::string>{{"Tokyo", "Asia/Tokyo"},
                                                                   {"New York", "America/New_York"},
                                                                   {"Los Angeles", "America/Los_Angeles"},
                                                                   {"London", "Europe/London"},
                                                                   {"Sydney", "Australia/Sydney"}}) {
    const auto it = cities.find(word);
    ASSERT_NE(it, cities.end()) << word;
    EXPECT_EQ(it->second, zone);
  }
  for (const char* left_out : {"Central", "Pacific", "East", "Acre", "GMT+5", "ACT", "UTC"})
    EXPECT_EQ(cities.count(left_out), 0u) << left_out;
  // Every city word names a zone the catalogue knows.
  for (const auto& [word, zone] : cities) EXPECT_TRUE(ZoneCatalog::system().contains(zone)) << word;
}

// Written names are reported as joined without the spaces around slashes, and nested names under a
// known area count too. Nothing is reported for catalogued names, slash words whose first part is
// no area, an area followed by a number, or an area embedded at the end of a longer word.
TEST(ZoneLikeNamesTest, MisspeltNamesOfTheDatabasesAreas) {
  const ZoneCatalog& zones = ZoneCatalog::system();
  const std::unordered_set<std::string> areas = zone_areas(zones);
  EXPECT_TRUE(areas.count("Europe") && areas.count("America") && areas.count("Etc"));
  struct Case {
    const char* line;
    std::vector<std::string> unknown;
  };
  const Case cases[] = {
      {"now in Europe/Berln", {"Europe/Berln"}},
      {"now in Europe / Berln", {"Europe/Berln"}},
      {"9:00 America/Argentina/Nowhere in Etc/GMT+15", {"America/Argentina/Nowhere", "Etc/GMT+15"}},
      // Known names, other words with slashes, and areas without a name.
      {"now in Europe/Berlin", {}},
      {"now in America/Argentina/Buenos_Aires", {}},
      {"100 USD/EUR and 5 km/h", {}},
      {"Mars/Olympus", {}},
      {"Europe / 5", {}},
      {"xEurope/Berln", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const ZoneLikeName& n : unknown_zone_names(c.line, areas, zones)) {
      names.push_back(n.name);
      // The range covers the name as written.
      EXPECT_EQ(std::string_view(c.line).substr(n.start, 6), n.name.substr(0, 6)) << c.line;
    }
    EXPECT_EQ(names, c.unknown) << c.line;
  }
}

}  // namespace
}  // namespace ravix::tz
