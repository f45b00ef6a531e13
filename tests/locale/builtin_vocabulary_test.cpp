// Checks the embedded English vocabulary by its properties: the facets each
// kind of entry has, the currencies, the words shared on purpose.

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "locale/localizer.h"
#include "locale/strings_parser.h"
#include "units/catalogue.h"
#include "units/unit_factors.h"
#include "units/unit_manager.h"

namespace ravix::locale {
namespace {

// A few entries whose words matter to the answers tests elsewhere expect;
// the rest of the table is checked by its properties below.
struct Listed {
  std::string_view key;
  std::string_view value;
};

constexpr Listed kListed[] = {
    {"assignment.variants", "=,equal,is"},
    {"conversion.variants", "in,into,as,to"},
    {"percent.format", "%%"},
    {"USD.variants", "dollar USA,dollars USA,dollar,USD,dollars,U.S. Dollars,U.S. Dollar,USA Dollars,USA Dollar,$"},
    {"EUR.variants", "Euro,€,euro,euros"},  // plural and lower-case words of the currency
    {"BYR.variants", "BYR"},
};

// Words that two entries claim on purpose (compared without case, as the
// detector compares them). Units and scales: the spelling tells them apart
// ("m" metre, "M" million; "K" kelvin, "k" thousand; "b" bit, "B" byte;
// "t." teaspoon, "T." tablespoon; "a" are, "A" ampere; "w" week, "W" watt).
// Currencies: the code first in byte order
// keeps the word when both are priced.
const std::map<std::string, std::set<std::string>> kIntendedShared = {
    {"b", {"bit.variants", "byte.variants"}},
    {"k", {"kelvin.variants", "thousand.variants"}},
    {"m", {"meter.variants", "million.variants"}},
    {"t.", {"tablespoon.variants", "teaspoon.variants"}},
    {"t", {"tesla.variants", "tonne.variants"}},  // T and t: the symbols keep their case
    {"w", {"watt.variants", "week.variants"}},
    {"fc", {"CDF.variants", "KMF.variants"}},
    {"kwacha", {"MWK.variants", "ZMW.variants"}},
    {"manat", {"AZN.variants", "TMT.variants"}},
    // Number words: the article is one only before a counting word, and the
    // scale words standing alone are numbers.
    {"a", {"ampere.variants", "are.variants", "number_article.variants"}},
    {"thousand", {"number_thousand.variants", "thousand.variants"}},
    {"million", {"million.variants", "number_million.variants"}},
    {"billion", {"billion.variants", "number_billion.variants"}},
};

constexpr std::string_view kCurrencyCodes =
    "AED AFN ALL AMD ANG AOA ARS AUD AWG AZN BAM BBD BDT BGN BHD BIF BMD BND BOB "
    "BRL BSD BTC BTN BWP BYN BYR BZD CAD CDF CHF CLP CNY COP CRC CUP CVE CZK DJF "
    "DKK DOP DZD EGP ERN ETB EUR FJD FKP GBP GEL GHS GIP GMD GNF GTQ GYD HKD HNL "
    "HRK HTG HUF IDR ILS INR IQD IRR ISK JMD JOD JPY KES KGS KHR KMF KPW KRW KWD "
    "KYD KZT LAK LBP LKR LRD LSL LTL LVL LYD MAD MDL MGA MKD MMK MNT MOP MRO MUR "
    "MVR MWK MXN MYR MZN NAD NGN NIO NOK NPR NZD OMR PAB PEN PGK PHP PKR PLN PYG "
    "QAR RON RSD RUB RWF SAR SBD SCR SDG SEK SGD SHP SLL SOS SRD SSP STD SVC SYP "
    "SZL THB TJS TMT TND TOP TRY TTD TWD TZS UAH UGX USD UYU UZS VEF VND VUV WST "
    "XAF XCD XOF XPF YER ZAR ZMW ";

constexpr std::string_view kPrefixes[] = {"yocto", "zepto", "atto", "femto", "pico", "nano", "micro",
                                          "milli", "centi", "deci",  "deca", "hecto", "kilo",  "mega",
                                          "giga",  "tera",  "peta",  "exa",  "zetta", "yotta", "kibi",
                                          "mebi",  "gibi",  "tebi",  "pebi", "exbi",  "zebi",  "yobi"};
// Units that are also generated with every prefix.
constexpr std::string_view kPrefixedUnits[] = {"meter", "litre", "gram", "tonne", "bit", "byte", "second"};

const StringsParser& builtin() {
  static const StringsParser parser = [] {
    StringsParser p;
    p.parse(builtin_en_strings());
    return p;
  }();
  return parser;
}

std::vector<std::string> codes() {
  std::vector<std::string> out;
  std::string_view rest = kCurrencyCodes;
  while (!rest.empty()) {
    size_t space = rest.find(' ');
    if (space != 0) out.emplace_back(rest.substr(0, space));
    if (space == std::string_view::npos) break;
    rest.remove_prefix(space + 1);
  }
  return out;
}

std::vector<std::string> words_of(const std::string& key) {
  std::optional<std::string_view> value = builtin().get(key);
  return value ? split_variants(*value) : std::vector<std::string>{};
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool contains(const std::vector<std::string>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

TEST(BuiltinVocabulary, ListedEntriesHaveTheirDocumentedValues) {
  for (const Listed& entry : kListed) {
    std::optional<std::string_view> value = builtin().get(entry.key);
    ASSERT_NE(value, std::nullopt) << entry.key;
    EXPECT_EQ(*value, entry.value) << entry.key;
  }
}

TEST(BuiltinVocabulary, EveryCurrencyHasAFormatAndWords) {
  std::vector<std::string> all = codes();
  ASSERT_EQ(all.size(), 159u);
  for (const std::string& code : all) {
    std::optional<std::string_view> format = builtin().get(code + ".format");
    ASSERT_NE(format, std::nullopt) << code;
    EXPECT_NE(format->find("%@"), std::string::npos) << code;
    std::vector<std::string> words = words_of(code + ".variants");
    EXPECT_FALSE(words.empty()) << code;
    for (const std::string& word : words) EXPECT_FALSE(word.empty()) << code;
  }
}

// Every key names a thing and one of its facets; a unit's words come with
// its display format and the reverse, a prefix has its long form and its
// symbol, and the power templates have their formats.
TEST(BuiltinVocabulary, EveryKeyHasTheFacetsOfItsKind) {
  std::map<std::string, std::set<std::string>> facets;
  for (const auto& [key, value] : builtin().entries()) {
    const size_t dot = key.rfind('.');
    ASSERT_NE(dot, std::string::npos) << key;
    facets[key.substr(0, dot)].insert(key.substr(dot + 1));
  }
  const std::set<std::string> kUnit = {"format", "variants"};
  const std::set<std::string> kPrefixedUnit = {"format", "symbol", "variants"};
  const std::set<std::string> kPrefix = {"prefix", "symbol"};
  const std::set<std::string> kPower = {"format", "templates"};
  const std::set<std::string> kWords = {"variants"};
  size_t units = 0;
  for (const auto& [name, has] : facets) {
    const bool prefix = std::find(std::begin(kPrefixes), std::end(kPrefixes), name) != std::end(kPrefixes);
    const bool prefixed =
        std::find(std::begin(kPrefixedUnits), std::end(kPrefixedUnits), name) != std::end(kPrefixedUnits);
    if (prefix) {
      EXPECT_EQ(has, kPrefix) << name;
    } else if (prefixed) {
      EXPECT_EQ(has, kPrefixedUnit) << name;
    } else if (name == "area" || name == "volume") {
      EXPECT_EQ(has, kPower) << name;
    } else if (has.count("format") && name != "percent") {
      EXPECT_EQ(has, kUnit) << name << ": a display format without words, or the reverse";
      ++units;
    } else if (name != "percent") {
      EXPECT_EQ(has, kWords) << name;
    }
  }
  EXPECT_GT(units, 159u) << "units and currencies together";
}

// What the catalogue builds from the table: every unit has a display
// format, and every word the detector knows names a unit that exists.
TEST(BuiltinVocabulary, TheCatalogueGivesEveryUnitAFormatAndItsWords) {
  const Localizer loc{std::nullopt};
  units::UnitManager manager;
  units::UnitFactors factors;
  units::register_catalogue(loc, manager, factors);
  std::set<std::string> worded;
  manager.detector().for_each([&](std::string_view, std::string_view name) { worded.emplace(name); });
  size_t entries = 0;
  manager.for_each_entry([&](const units::UnitEntry& e) {
    ++entries;
    EXPECT_FALSE(e.format.empty()) << e.name;
  });
  for (const std::string& name : worded) EXPECT_NE(manager.entry(name), nullptr) << name;
  EXPECT_GT(entries, 200u);  // not a check of an empty catalogue
  EXPECT_EQ(manager.entry("km")->format, "km");
}

TEST(BuiltinVocabulary, RoubleWordsRunFromTheFullNameToTheSign) {
  std::vector<std::string> words = words_of("RUB.variants");
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words.front(), "russian rouble");
  EXPECT_EQ(words.back(), "₽");
  auto at = words.begin();
  for (std::string_view word : {"rouble", "ruble", "rubles", "roubles", "₽"}) {
    at = std::find(at, words.end(), word);
    ASSERT_NE(at, words.end()) << word << " missing or out of order";
  }
}

// No word is claimed by two entries unless it is one of the intended ones.
TEST(BuiltinVocabulary, NoWordIsClaimedTwiceUnlessIntended) {
  std::map<std::string, std::set<std::string>> owners;
  for (const auto& [key, value] : builtin().entries()) {
    if (!key.ends_with(".variants")) continue;
    for (const std::string& word : split_variants(value)) owners[ascii_lower(word)].insert(key);
  }
  std::map<std::string, std::set<std::string>> shared;
  for (const auto& [word, who] : owners)
    if (who.size() > 1) shared.emplace(word, who);
  EXPECT_EQ(shared, kIntendedShared);
  EXPECT_TRUE(contains(words_of("CDF.variants"), "FC"));
  EXPECT_TRUE(contains(words_of("ZMW.variants"), "Kwacha"));
  EXPECT_EQ(owners["¥"], std::set<std::string>{"JPY.variants"});
  EXPECT_EQ(owners["$"], std::set<std::string>{"USD.variants"});
  EXPECT_TRUE(contains(words_of("TWD.variants"), " NTD"));
}

TEST(BuiltinVocabulary, CurrencyWordsLeaveOtherWordsAlone) {
  // Exact spelling is looked up before the lower-case form, so a currency word
  // that differs from a unit word only in case would still take it over.
  std::set<std::string> currency_keys;
  for (const std::string& code : codes()) {
    currency_keys.insert(code + ".variants");
    currency_keys.insert(code + ".format");
  }
  std::set<std::string> taken;
  for (const auto& [key, value] : builtin().entries()) {
    bool words = key.ends_with(".variants") || key.ends_with(".templates");
    if (!words || currency_keys.count(key)) continue;
    for (const std::string& word : split_variants(value)) taken.insert(ascii_lower(word));
  }
  for (std::string_view prefix : kPrefixes) {
    std::string symbol(*builtin().get(std::string(prefix) + ".symbol"));
    std::string long_form(*builtin().get(std::string(prefix) + ".prefix"));
    for (std::string_view unit : kPrefixedUnits) {
      std::string name(unit);
      taken.insert(ascii_lower(symbol + std::string(*builtin().get(name + ".format"))));
      for (const std::string& word : words_of(name + ".variants")) taken.insert(ascii_lower(long_form + word));
    }
  }
  ASSERT_TRUE(taken.count("km"));  // the generated words are really there
  for (const std::string& code : codes()) {
    for (const std::string& word : words_of(code + ".variants")) {
      EXPECT_FALSE(taken.count(ascii_lower(word))) << code << " takes '" << word << "'";
    }
  }
}

TEST(BuiltinVocabulary, MultiLineValueIsNotAnEntry) {
  std::string_view text = builtin_en_strings();
  ASSERT_NE(text.find("\"description\" = \""), std::string_view::npos);
  EXPECT_EQ(builtin().get("description"), std::nullopt);
  for (const auto& [key, value] : builtin().entries()) {
    EXPECT_EQ(key.find_first_of("\r\n\""), std::string::npos) << key;
    EXPECT_EQ(value.find_first_of("\r\n\""), std::string::npos) << key;
  }
}

TEST(BuiltinVocabulary, UsesCrLfLineEnds) {
  std::string_view text = builtin_en_strings();
  ASSERT_TRUE(text.ends_with("\r\n"));
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
    }
    if (text[i] == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
    }
  }
}

}  // namespace
}  // namespace ravix::locale
