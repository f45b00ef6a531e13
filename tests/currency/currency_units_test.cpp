/*
 * Tests how a rates list becomes both stored prices and currency units, and how RateConverter
 * converts money through a RateTable. In the fixture tests, apply_rates writes each code's rate
 * into the fixture's RateTable and registers the code as a unit in its UnitManager, and
 * add_unpriced_currencies then fills in vocabulary currencies that have no price. The fixture's
 * state is shared across calls within a test, so a second apply_rates call sees the words and
 * units the first one registered. The helpers build Decimals and rate lists from literals and read
 * back which unit names the detector finds.
 */
#include <gtest/gtest.h>

#include "currency/currency_units.h"
#include "currency/rate_converter.h"

namespace ravix::currency {
namespace {

using model::Value;

// Dereferences the parse result without checking it, so each literal passed here must be one that
// Decimal::parse accepts.
Decimal dec(const char* text) { return *Decimal::parse(text); }

// Keeps the order given. For example, {{"EUR", "0.92"}} yields one Rate with code EUR and rate
// 0.92. The shared-words test depends on this order, because it passes its codes already sorted.
std::vector<Rate> rates(std::initializer_list<std::pair<const char*, const char*>> list) {
  std::vector<Rate> out;
  for (const auto& [code, rate] : list) out.push_back({code, dec(rate)});
  return out;
}

// The unit names the detector finds in `line`.
std::vector<std::string> found(const units::UnitManager& units, const std::string& line) {
  std::vector<std::string> names;
  // Scans the whole line as one Substr running from 0 to its size. Each match's value is a unit
  // name, so "dollars" yields {"USD"}.
  for (const auto& m : units.detector().detect(text::Substr{line, 0, line.size()})) names.emplace_back(m.value);
  return names;
}

// TEST_F builds a fresh fixture for each test, so every test starts with an empty RateTable and no
// currency units registered.
class CurrencyUnitsTest : public ::testing::Test {
 protected:
  locale::Localizer localizer{std::nullopt};
  units::UnitManager units;
  RateTable store;

  std::optional<Decimal> stored(const std::string& code) const { return store.rate(code); }
};

TEST_F(CurrencyUnitsTest, EveryCodeBecomesARateAndAUnit) {
  apply_rates(rates({{"EUR", "0.92"}, {"USD", "1"}, {"XYZ", "2"}}), localizer, units, store);
  EXPECT_EQ(stored("EUR"), dec("0.92"));
  EXPECT_EQ(stored("XYZ"), dec("2"));
  struct Case {
    const char* code;
    const char* format;
  };
  // USD and EUR take their formats from the vocabulary. XYZ, which the vocabulary does not know,
  // gets its bare code as the format. Every currency registered this way has priority -1.
  for (const Case& c : {Case{"USD", "$%@"}, Case{"EUR", "\xE2\x82\xAC %@"}, Case{"XYZ", "XYZ"}}) {
    const units::UnitEntry* e = units.entry(c.code);
    ASSERT_NE(e, nullptr) << c.code;
    EXPECT_EQ(e->format, c.format) << c.code;
    EXPECT_EQ(e->priority, -1) << c.code;
  }
  // Codes match in any letter case, and symbols and vocabulary words are resolved to the code that
  // owns them.
  const std::pair<const char*, const char*> words[] = {
      {"USD", "USD"}, {"usd", "USD"}, {"$", "USD"}, {"dollars", "USD"},
      {"Euro", "EUR"}, {"\xE2\x82\xAC", "EUR"}, {"eur", "EUR"}, {"XYZ", "XYZ"}, {"xyz", "XYZ"},
  };
  for (const auto& [word, code] : words) {
    EXPECT_EQ(found(units, word), std::vector<std::string>{code}) << word;
  }
  // Not in any document: no currency.
  EXPECT_EQ(units.entry("GBP"), nullptr);
  EXPECT_TRUE(found(units, "\xC2\xA3").empty());
}

TEST_F(CurrencyUnitsTest, SharedWordsGoToTheCodeFirstInByteOrder) {
  // read_rates hands codes over sorted; a word shared by two currencies stays
  // with the first one registered.
  apply_rates(rates({{"AZN", "1.7"}, {"CDF", "2800"}, {"KMF", "450"}, {"TMT", "3.5"}}), localizer, units, store);
  EXPECT_EQ(found(units, "FC"), std::vector<std::string>{"CDF"});
  EXPECT_EQ(found(units, "Manat"), std::vector<std::string>{"AZN"});
}

TEST_F(CurrencyUnitsTest, ASecondDocumentReplacesRatesAndKeepsFirstWords) {
  apply_rates(rates({{"BTC", "0.00002"}, {"USD", "1"}}), localizer, units, store);
  // The second list holds only BTC. BTC's rate is replaced, while USD, absent from that list,
  // keeps its earlier rate.
  apply_rates(rates({{"BTC", "0.000015"}}), localizer, units, store);
  EXPECT_EQ(stored("BTC"), dec("0.000015"));
  EXPECT_EQ(stored("USD"), dec("1"));
  EXPECT_EQ(found(units, "xbt"), std::vector<std::string>{"BTC"});
  // The entry registered by the first call keeps its format and the word xbt.
  EXPECT_EQ(units.entry("BTC")->format, "%@ B\xE2\x83\xA6");
}

// The rates live in a table of their own: a code named like a piece of a
// computation's state is only a currency.
TEST_F(CurrencyUnitsTest, CodesNamedLikeContextStateAreOrdinaryCurrencies) {
  apply_rates(rates({{"eval_level", "5000"}, {"vars", "1"}, {"USD", "1"}}), localizer, units, store);
  // A size of 3 shows that none of the three codes was dropped or set aside.
  EXPECT_EQ(store.size(), 3u);
  EXPECT_EQ(stored("eval_level"), dec("5000"));
  EXPECT_NE(units.entry("vars"), nullptr);
}

TEST_F(CurrencyUnitsTest, TheVocabularysOtherCurrenciesAreKnownWithoutARate) {
  apply_rates(rates({{"EUR", "0.92"}, {"KMF", "450"}}), localizer, units, store);
  // This runs after apply_rates, so it must leave priced codes and the words they already claimed
  // untouched.
  add_unpriced_currencies(localizer, units, store);
  EXPECT_TRUE(store.contains("GBP"));
  EXPECT_EQ(stored("GBP"), std::nullopt);
  EXPECT_EQ(stored("EUR"), dec("0.92")) << "a priced code keeps its rate";
  EXPECT_EQ(found(units, "\xC2\xA3"), std::vector<std::string>{"GBP"});
  // A word the documents' codes claimed stays theirs.
  EXPECT_EQ(found(units, "FC"), std::vector<std::string>{"KMF"});
  EXPECT_EQ(units.entry("GBP")->priority, -1);
}

TEST(RateConverterTest, ConvertsThroughTheRatesItIsGiven) {
  RateTable table;
  table.set("USD", dec("1"));
  table.set("EUR", dec("0.92"));
  table.set("GBP", dec("0.79"));
  table.set("ZERO", dec("0"));
  // 10 / 1e-28 = 1e29 USD, which is larger than 2^96 (about 7.92e28).
  table.set("TINY", dec("0.0000000000000000000000000001"));  // 10 TINY = 1e29 USD
  // CHF is a code the table knows but cannot price. Converting from or to it yields a
  // NoExchangeRates error carrying the code, not std::nullopt.
  table.add_unpriced("CHF");
  // The env holds a pointer to the table, so the table must outlive every convert call.
  const units::ConversionEnv env{&table, std::nullopt};
  RateConverter converter;

  auto money = [](const char* n, const char* unit) { return Value{}.with_number(dec(n)).with_unit(unit); };
  auto target = [](const char* unit) { return Value{}.with_unit(unit); };
  struct Case {
    const char* what;
    Value value;
    Value target;
    std::optional<Value> result;
  };
  // Rates count units per USD, so a conversion divides by the source rate and multiplies by the
  // target rate. For example, 30 USD * 0.92 = 27.6 EUR, and 92 EUR / 0.92 * 0.79 = 79 GBP. A
  // std::nullopt result means the converter declined the pair; an error Value means it took the
  // pair but could not convert it.
  const Case cases[] = {
      {"base to currency", money("30", "USD"), target("EUR"), money("27.6", "EUR")},
      {"currency to base", money("27.6", "EUR"), target("USD"), money("30", "USD")},
      {"cross rate", money("92", "EUR"), target("GBP"), money("79", "GBP")},
      {"unknown source", money("1", "m"), target("EUR"), std::nullopt},
      {"unknown target", money("1", "USD"), target("ft"), std::nullopt},
      {"unknown to the table", money("1", "WORD"), target("USD"), std::nullopt},
      {"source without a rate", money("1", "CHF"), target("USD"), Value::error(ErrorKind::NoExchangeRates, "CHF")},
      {"target without a rate", money("1", "USD"), target("CHF"), Value::error(ErrorKind::NoExchangeRates, "CHF")},
      {"no number", target("USD"), target("EUR"), std::nullopt},
      {"no target unit", money("1", "USD"), Value{}, std::nullopt},
      {"zero rate", money("1", "ZERO"), target("USD"), Value::error(ErrorKind::DivisionByZero)},
      {"past 96 bits", money("10", "TINY"), target("USD"), money("100000000000000000000000000000", "USD")},
  };
  for (const Case& c : cases) {
    std::optional<Value> got = converter.convert(c.value, c.target, env);
    // ASSERT stops the test here, because the lines after it dereference c.result whenever got
    // holds a value.
    ASSERT_EQ(got.has_value(), c.result.has_value()) << c.what;
    if (!got) continue;
    EXPECT_EQ(got->is_error(), c.result->is_error()) << c.what;
    if (got->is_error()) {
      EXPECT_EQ(got->error_kind(), c.result->error_kind()) << c.what;
      EXPECT_EQ(got->error_detail(), c.result->error_detail()) << c.what;
      continue;
    }
    EXPECT_EQ(got->unit(), c.result->unit()) << c.what;
    EXPECT_EQ(got->number(), c.result->number()) << c.what << ": " << got->number()->to_string();
  }
}

}  // namespace
}  // namespace ravix::currency
