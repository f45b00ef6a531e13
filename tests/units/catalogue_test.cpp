#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "locale/localizer.h"
#include "units/catalogue.h"
#include "units/si.h"
#include "units/temperature.h"
#include "units/unit_factors.h"
#include "units/unit_manager.h"

namespace ravix::units {
namespace {

struct Catalogue {
  locale::Localizer loc{std::nullopt};
  UnitManager units;
  UnitFactors factors;

  Catalogue() {
    register_catalogue(loc, units, factors);
    register_temperature_units(loc, units);
  }

  // The unit a whole word resolves to; nothing when the word is no unit
  // word or only part of it matches.
  std::optional<std::string> unit_of(std::string_view word) const {
    std::vector<text::PhraseMatch> found = units.detector().detect(text::Substr{word, 0, word.size()});
    if (found.size() != 1 || found[0].substr.len != word.size()) return std::nullopt;
    return std::string(found[0].value);
  }
};

const Catalogue& english() {
  static const Catalogue c;
  return c;
}

Decimal dec(std::string_view s) {
  return *(s.find('e') == std::string_view::npos ? Decimal::parse(s) : Decimal::parse_scientific(s));
}

TEST(UnitCatalogueTest, Sizes) {
  const Catalogue& c = english();
  // The 246 units of length, area, volume, mass, angle, data and time, then
  // 268 added with the derived units: 9 SI-named units with their 20
  // prefixes (189), calorie, watt-hour, electronvolt and parsec with the 10
  // prefixes from deca up (44), bar with all 20 (21), and 14 plain ones;
  // then 33 plain units people name (fluid ounces to the angstrom).
  EXPECT_EQ(c.factors.size(), 246u + 268u + 33u);
  // the factor units, the percent sign and the three temperatures
  EXPECT_EQ(c.units.entry_count(), 246u + 268u + 33u + 1u + 3u);
  ASSERT_NE(c.units.entry("%"), nullptr);
  EXPECT_EQ(c.units.entry("%")->format, "%");
  for (const char* t : {"celsius", "fahrenheit", "kelvin"}) {
    ASSERT_NE(c.units.entry(t), nullptr) << t;
    EXPECT_TRUE(c.factors.entries(t).empty()) << t;
  }
}

// Words claimed by two units stay with the one registered first.
TEST(UnitCatalogueTest, WordsResolveToTheFirstClaimant) {
  struct Case {
    const char* word;
    const char* unit;
  };
  const Case cases[] = {
      {"ft", "ft"},          // not the femto-tonne
      {"pt", "point"},       // not the pico-tonne
      {"ct", "ctonne"},      // the centi-tonne, registered before carat
      {"carat", "carat"},    {"CD", "carat"},
      {"m", "m"},            {"mm", "mm"},        {"km", "km"},
      {"kB", "kbyte"},       {"kb", "kbit"},      {"KB", "kbyte"},  // KB as everyone reads it
      {"MB", "Mbyte"},       {"mb", "mbit"},      {"KiB", "Kibyte"},
      {"kilom", "km"},       {"kilog", "kgram"},  {"kilometres", "km"},
      {"µs", "\u03bcsec"},   {"µm", "\u03bcm"},
      {"cc", "cm3"},         {"ccm", "cm3"},      {"c.i.", "inch3"},
      {"CI", "inch3"},       {"cui", "inch3"},    {"cu inch", "inch3"},
      {"sq ft", "ft2"},      {"square meter", "m2"}, {"m²", "m2"},
      {"cubic ft", "ft3"},   {"km³", "km3"},      {"sqmi", "mile2"},
      {"ha", "hectare"},     {"L", "litre"},      {"mL", "mlitre"},
      {"%", "%"},            {"percent", "%"},    {"°C", "celsius"},
      {"F", "fahrenheit"},   {"K", "kelvin"},     {"h", "hr"},
      {"mon.", "month"},     {"t", "tonne"},      {"b", "bit"},
      // units added later keep off the words above
      {"w", "week"},         {"W", "watt"},       {"kW", "kwatt"},     {"kWh", "kwatthour"},
      {"C", "celsius"},      {"kC", "kcoulomb"},  {"A", "ampere"},     {"a", "are"},
      {"kt", "ktonne"},      {"kn", "knewton"},      {"knots", "knot"},   {"ton", "ton"},
      {"tons", "ton"},       {"long ton", "longton"}, {"mil", "thou"}, {"ozt", "troyounce"},
      {"hPa", "hpascal"},    {"kPa", "kpascal"},  {"psi", "psi"},      {"mmHg", "mmhg"},
      {"bar", "bar"},        {"mbar", "mbar"},    {"atm", "atm"},      {"Hz", "hertz"},
      {"MHz", "Mhertz"},     {"N", "newton"},     {"kN", "knewton"},   {"J", "joule"},
      {"kcal", "kcalorie"},  {"cal", "calorie"},  {"eV", "electronvolt"}, {"MeV", "Melectronvolt"},
      {"BTU", "btu"},        {"mph", "mph"},      {"kph", "kph"},      {"au", "au"},
      {"ly", "lightyear"},   {"pc", "parsec"},    {"kpc", "kparsec"},  {"V", "volt"},
      {"Ω", "ohm"},          {"kΩ", "kohm"},      {"grain", "grain"},
      // a symbol typed in lower case: the prefix keeps its case
      {"ml", "mlitre"},      {"Ml", "Mlitre"},    {"kw", "kwatt"},     {"kwh", "kwatthour"},
      {"KW", "kwatt"},       {"mw", "mwatt"},     {"Mw", "Mwatt"},     {"ev", "electronvolt"},
      {"mmhg", "mmhg"},      {"kpa", "kpascal"},  {"Ghz", "Ghertz"},   {"pa", "pascal"},
  };
  const Catalogue& c = english();
  for (const Case& k : cases) EXPECT_EQ(c.unit_of(k.word), std::optional<std::string>(k.unit)) << k.word;
}

TEST(UnitCatalogueTest, WordsThatAreNoUnit) {
  const Catalogue& c = english();
  // the Greek letter forms internal names only; users type the micro sign
  EXPECT_EQ(c.unit_of("\u03bcs"), std::nullopt);
  // the digit templates are entered but the tokenizer splits them apart
  EXPECT_EQ(c.unit_of("m2"), std::nullopt);
  EXPECT_EQ(c.unit_of("km3"), std::nullopt);
  // lower-case symbols only where they read as no word of prose, and only
  // when one unit has them
  for (const char* word : {"ma", "ca", "da", "al", "an", "fl"}) EXPECT_EQ(c.unit_of(word), std::nullopt) << word;
}

TEST(UnitCatalogueTest, GeneratedFactorsAndBases) {
  struct Case {
    const char* unit;
    const char* base;
    const char* factor;
  };
  const Case cases[] = {
      {"km", "m", "1000"},
      {"ym", "m", "0.000000000000000000000001"},
      {"Kibyte", "bit", "8192"},
      {"Yibyte", "bit", "9671406556917033397649408"},
      {"Ytonne", "gram", "1000000000000000000000000000000"},  // past 2^96
      {"Ygram", "gram", "1000000000000000000000000"},
      {"inch3", "m3", "0.000016387064"},
      {"ft2", "m2", "0.09290304"},
      {"Tm2", "m2", "1000000000000000000000000"},
      {"Pm2", "m2", "1000000000000000000000000000000"},
      {"Tm3", "m3", "1000000000000000000000000000000000000"},
      {"Gm3", "m3", "1000000000000000000000000000"},
      {"fm2", "m2", "1e-30"},  // below 10^-28: exact in the wide form (was 0)
      {"pm3", "m3", "1e-36"},
      {"am2", "m2", "1e-36"},
      {"pm2", "m2", "0.000000000000000000000001"},
      {"nm3", "m3", "0.000000000000000000000000001"},
      {"degree", "radian", "0.0174532925199432957692369077"},
      {"month", "sec", "2592000"},
      {"yr", "sec", "31536000"},
      {"mlitre", "m3", "0.000001"},
  };
  const Catalogue& c = english();
  for (const Case& k : cases) {
    const std::span<const UnitFactors::Row> rows = c.factors.entries(k.unit);
    ASSERT_EQ(rows.size(), 1u) << k.unit;
    EXPECT_EQ(rows[0].base, k.base) << k.unit;
    EXPECT_EQ(rows[0].factor, dec(k.factor)) << k.unit << " " << rows[0].factor.to_string();
  }
}

TEST(UnitCatalogueTest, DisplayFormats) {
  struct Case {
    const char* unit;
    const char* format;
  };
  const Case cases[] = {
      {"km", "km"},     {"Kibyte", "KiB"}, {"\u03bcsec", "µs"}, {"klitre", "kL"},
      {"mile2", "mi.²"}, {"ft3", "ft³"},   {"inch", "″"},        {"mile", "mi."},
      {"celsius", "°C"}, {"m2", "m²"},
  };
  const Catalogue& c = english();
  for (const Case& k : cases) {
    const UnitEntry* e = c.units.entry(k.unit);
    ASSERT_NE(e, nullptr) << k.unit;
    EXPECT_EQ(e->format, k.format) << k.unit;
    EXPECT_EQ(e->priority, 10) << k.unit;
  }
}

// A locale file contributes its own words and formats in front of the
// built-in ones, and prefixed units inherit them.
TEST(UnitCatalogueTest, LocaleWordsAndFormatsComeFirst) {
  const std::string path = ::testing::TempDir() + "/units_de.strings";
  {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("\"meter.variants\" = \"Meter,Metern\";\n\"meter.format\" = \"M\";\n"
               "\"kilo.prefix\" = \"Kilo\";\n\"kilo.symbol\" = \"K\";\n",
               f);
    std::fclose(f);
  }
  locale::Localizer loc(path);
  UnitDef m = make_unit(loc, "m", "m", Decimal::from_int(1), "meter");
  EXPECT_EQ(m.local_format, std::optional<std::string>("M"));
  EXPECT_EQ(m.variants, (std::vector<std::string>{"Meter", "Metern"}));
  EXPECT_EQ(m.format, "m");

  const Prefix& kilo = si_prefixes()[12];
  ASSERT_EQ(kilo.name, "kilo");
  UnitDef km = with_prefix(loc, m, kilo, 10);
  EXPECT_EQ(km.local_format, std::optional<std::string>("KM"));
  EXPECT_EQ(km.variants, (std::vector<std::string>{"KM", "KiloMeter", "KiloMetern"}));
  EXPECT_EQ(km.builtin_variants.front(), "km");

  // no locale symbol for mega: the prefixed unit has built-in words only
  UnitDef mm = with_prefix(loc, m, si_prefixes()[13], 10);
  EXPECT_EQ(mm.local_format, std::nullopt);
  EXPECT_TRUE(mm.variants.empty());

  UnitManager units;
  UnitFactors factors;
  register_catalogue(loc, units, factors);
  EXPECT_EQ(units.entry("km")->format, "KM");
  // the locale has no area template, so the area unit keeps the built-in format
  EXPECT_EQ(units.entry("m2")->format, "m²");
}

// Rows added after a lookup are found by the next one, over compiled-in
// rows as over the table's own.
TEST(UnitFactorsTest, LookupsSeeRowsAddedLater) {
  const UnitFactors::Row prepared[] = {{"ft", "m", Decimal::parse("0.3048").value()},
                                       {"km", "m", Decimal::from_int(1000)}};
  UnitFactors factors(prepared);
  EXPECT_EQ(factors.entries("km").size(), 1u);
  EXPECT_TRUE(factors.entries("mi").empty());
  factors.set("mi", "ft", Decimal::from_int(5280));
  factors.set("km", "mm", Decimal::from_int(1000000));
  ASSERT_EQ(factors.entries("km").size(), 2u);
  EXPECT_EQ(factors.entries("km")[1].base, "mm");
  EXPECT_EQ(factors.factor("mi", "ft"), Decimal::from_int(5280));
  EXPECT_EQ(factors.factor("ft", "m"), Decimal::parse("0.3048"));
  EXPECT_FALSE(factors.factor("m", "ft"));
  EXPECT_EQ(factors.size(), 3u);

  UnitFactors empty;
  EXPECT_TRUE(empty.entries("km").empty());  // looked up before anything is in it
  empty.set("km", "m", Decimal::from_int(1000));
  EXPECT_EQ(empty.factor("km", "m"), Decimal::from_int(1000));

  UnitFactors moved = std::move(factors);
  EXPECT_EQ(moved.factor("km", "mm"), Decimal::from_int(1000000));
  EXPECT_TRUE(factors.entries("km").empty());  // NOLINT(bugprone-use-after-move): its own rows went along
}

// The first lookups search the rows, later ones use the index made then:
// both give every name the same rows.
TEST(UnitFactorsTest, SearchedAndIndexedLookupsAgree) {
  const UnitFactors::Row prepared[] = {{"ft", "m", Decimal::parse("0.3048").value()},
                                       {"in", "m", Decimal::parse("0.0254").value()},
                                       {"km", "m", Decimal::from_int(1000)},
                                       {"km", "mm", Decimal::from_int(1000000)},
                                       {"yd", "m", Decimal::parse("0.9144").value()}};
  const UnitFactors factors(prepared);
  const std::pair<const char*, size_t> names[] = {{"ft", 1}, {"km", 2}, {"mi", 0}, {"yd", 1}, {"in", 1}, {"", 0}, {"k", 0}};
  for (int round = 0; round < 4; ++round)
    for (const auto& [name, rows] : names) {
      const std::span<const UnitFactors::Row> found = factors.entries(name);
      ASSERT_EQ(found.size(), rows) << name << " round " << round;
      for (const UnitFactors::Row& r : found) EXPECT_EQ(r.name, name);
    }
  EXPECT_EQ(factors.factor("km", "mm"), Decimal::from_int(1000000));
}

}  // namespace
}  // namespace ravix::units
