// The lists of what can be written agree with the calculator: every unit
// of the catalogue is listed, and every word listed for a unit or currency
// reads back as it.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "currency/rates_document.h"
#include "ravix/calculator.h"

namespace ravix {
namespace {

// The unit a line "1 WORD" ends in; a power of a length as the area or
// volume unit it is (m^2 as m2).
std::optional<std::string> unit_of(const Calculator& calc, const std::string& word) {
  std::optional<std::string> unit = calc.compute({{"1 " + word}, std::nullopt}).at(0).unit;
  if (unit) std::erase(*unit, '^');
  return unit;
}

TEST(VocabularyListingTest, EveryUnitIsListedAndEveryWordReadsBackAsIt) {
  Calculator calc(CalcConfig{});
  const std::vector<VocabularyEntry> units = calc.list(VocabularyKind::Units);
  ASSERT_GT(units.size(), 300u);
  // Units no word reaches: none.
  for (const VocabularyEntry& e : units) EXPECT_FALSE(e.words.empty()) << "no word reads as " << e.name;
  std::set<std::string> listed;
  for (const VocabularyEntry& e : units) {
    EXPECT_TRUE(listed.insert(e.name).second) << "listed twice: " << e.name;
    for (const std::string& word : e.words) EXPECT_EQ(unit_of(calc, word), e.name) << "word " << word;
  }
  // Units every user reaches for, with their dimension.
  struct Known {
    const char* name;
    const char* about;
    const char* word;
  };
  for (const Known& k : {Known{"ft", "length", "feet"}, Known{"kgram", "mass", "kilograms"}, Known{"mph", "speed", "mph"},
                         Known{"kwatthour", "energy", "kWh"}, Known{"m2", "area", "sq m"}}) {
    auto it = std::find_if(units.begin(), units.end(), [&](const VocabularyEntry& e) { return e.name == k.name; });
    ASSERT_NE(it, units.end()) << k.name;
    EXPECT_EQ(it->about, k.about) << k.name;
    EXPECT_NE(std::find(it->words.begin(), it->words.end(), k.word), it->words.end()) << k.name;
  }
}

TEST(VocabularyListingTest, CurrenciesAreListedWithoutRatesAndReadBack) {
  Calculator calc(CalcConfig{});
  const std::vector<VocabularyEntry> currencies = calc.list(VocabularyKind::Currencies);
  ASSERT_GT(currencies.size(), 100u);
  // A currency's code is one of its words, unless a unit had it first (CUP
  // is the cup).
  auto eur = std::find_if(currencies.begin(), currencies.end(), [](const VocabularyEntry& e) { return e.name == "EUR"; });
  ASSERT_NE(eur, currencies.end());
  EXPECT_EQ(eur->words.front(), "EUR");
  EXPECT_EQ(eur->symbol, "€");
  for (const VocabularyEntry& e : currencies) {
    for (const std::string& word : e.words) EXPECT_EQ(unit_of(calc, word), e.name) << "word " << word;
  }
  EXPECT_EQ(calc.list(VocabularyKind::Currencies), currencies);
}

TEST(VocabularyListingTest, FunctionsAndConstantsComeFromTheirTables) {
  Calculator calc(CalcConfig{});
  const std::vector<VocabularyEntry> functions = calc.list(VocabularyKind::Functions);
  auto find = [](const std::vector<VocabularyEntry>& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const VocabularyEntry& e) { return e.name == name; });
  };
  ASSERT_NE(find(functions, "sqrt"), functions.end());
  EXPECT_EQ(find(functions, "sqrt")->about, "1 argument");
  EXPECT_EQ(find(functions, "gcd")->about, "2 or more arguments");
  EXPECT_EQ(find(functions, "log")->about, "1 to 2 arguments");
  EXPECT_EQ(find(functions, "now")->words, (std::vector<std::string>{"now", "time"}));
  for (const VocabularyEntry& f : functions)
    for (const std::string& word : f.words) {
      const LineResult r = calc.compute({{word + "("}, std::nullopt}).at(0);
      ASSERT_FALSE(r.segments.empty()) << word;
      EXPECT_EQ(r.segments[0].kind, "Func") << word;
    }
  const std::vector<VocabularyEntry> constants = calc.list(VocabularyKind::Constants);
  ASSERT_NE(find(constants, "pi"), constants.end());
  EXPECT_EQ(find(constants, "pi")->symbol, "π");
  // A constant's about is its value and, for a physical one, its unit.
  for (const VocabularyEntry& c : constants)
    for (const std::string& word : c.words) {
      const LineResult r = calc.compute({{word}, std::nullopt}).at(0);
      ASSERT_TRUE(r.exact) << word;
      const std::optional<std::string>& unit = r.unit_display && !r.unit_display->empty() ? r.unit_display : r.unit;
      EXPECT_EQ(unit ? *r.exact + " " + *unit : *r.exact, c.about) << word;
    }
}

TEST(VocabularyListingTest, WordsAndZones) {
  Calculator calc(CalcConfig{});
  const std::vector<VocabularyEntry> words = calc.list(VocabularyKind::Words);
  auto plus = std::find_if(words.begin(), words.end(), [](const VocabularyEntry& e) { return e.name == "+"; });
  ASSERT_NE(plus, words.end());
  EXPECT_EQ(plus->about, "operator");
  EXPECT_NE(std::find(plus->words.begin(), plus->words.end(), "plus"), plus->words.end());
  const std::vector<VocabularyEntry> zones = calc.list(VocabularyKind::Zones);
  ASSERT_FALSE(zones.empty());
  EXPECT_EQ(zones.front().name, "UTC");
}

}  // namespace
}  // namespace ravix
