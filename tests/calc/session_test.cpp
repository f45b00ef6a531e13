#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "ravix/calculator.h"

namespace ravix {
namespace {

class SessionTest : public ::testing::Test {
 protected:
  Calculator calc_{CalcConfig{}};
};

bool contains(const std::vector<std::string>& words, const std::string& word) {
  return std::binary_search(words.begin(), words.end(), word);
}

TEST_F(SessionTest, LinesOneAtATimeAnswerAsOneRequestDoes) {
  // Variables, running totals, a blank line, a label, an error.
  const std::vector<std::string> lines = {"price = 2", "price * 3", "", "10", "sum", "Groceries", "1 / 0",
                                          "20",        "prev",      "cnt", "avg", "sum"};
  const std::vector<LineResult> together = calc_.compute(ComputeRequest{lines, 3});
  auto session = calc_.open_session(3);
  for (size_t i = 0; i < lines.size(); ++i) {
    const LineResult one = session->compute(lines[i]);
    EXPECT_EQ(one.result, together[i].result) << lines[i];
    EXPECT_EQ(one.error, together[i].error) << lines[i];
    EXPECT_EQ(one.segments, together[i].segments) << lines[i];
  }
  // Each session has variables of its own.
  EXPECT_EQ(calc_.open_session(3)->compute("price").result, std::nullopt);
}

TEST_F(SessionTest, TotalsRunOverManyLinesWithoutKeepingThem) {
  auto session = calc_.open_session(std::nullopt);
  for (int i = 1; i <= 20000; ++i) session->compute(std::to_string(i));
  EXPECT_EQ(session->compute("sum").result, "200010000");
  EXPECT_EQ(session->compute("cnt").result, "20001");
}

// How a value was written travels with it through the line: a running total
// with nothing in it is no answer (and its line still counts), only a plain
// numeral after hours is a count of minutes, and a digit after a currency
// sign is an amount, not a power.
TEST_F(SessionTest, WrittenFormsKeepTheirMeaning) {
  auto session = calc_.open_session(2);
  EXPECT_EQ(session->compute("hello").result, std::nullopt);
  const LineResult empty_total = session->compute("sum");
  EXPECT_EQ(empty_total.result, std::nullopt);
  EXPECT_TRUE(empty_total.error);
  EXPECT_EQ(session->compute("cnt").result, "2");

  for (const char* line : {"1h30", "1h 30"}) EXPECT_EQ(session->compute(line).result, "90 min") << line;
  for (const char* line : {"1h thirty", "1h ½", "x = 30", "1h x"})
    EXPECT_NE(session->compute(line).unit, "min") << line;

  calc_.apply_rates(R"({"rates": {"USD": 1, "EUR": 0.5}})");
  const LineResult dollars = session->compute("$2");
  EXPECT_EQ(dollars.result, "$2");
  EXPECT_EQ(dollars.kind, ValueKind::Money);
  EXPECT_EQ(session->compute("5 m2 in ft2").result, "53.82 ft²");
}

TEST_F(SessionTest, NewUnknownWordsDoNotGrowTheProcess) {
  // Each line calls a function of a name never seen before: the words an
  // error is about are freed once no variable holds them.
  auto session = calc_.open_session(std::nullopt);
  auto word = [](int i) {
    std::string w = "qz";
    for (; i > 0; i /= 26) w += static_cast<char>('a' + i % 26);
    return w;
  };
  for (int i = 1; i <= 2000; ++i) session->compute(word(i) + "(3)");
  const size_t before = mallinfo2().uordblks;
  for (int i = 2001; i <= 40000; ++i) {
    const LineResult r = session->compute(word(i) + "(3)");
    ASSERT_TRUE(r.error);
    ASSERT_EQ(r.error->detail, word(i));
  }
  const size_t after = mallinfo2().uordblks;
  // Kept for good, 38,000 words took well over a megabyte.
  EXPECT_LT(after, before + 256 * 1024);
}

TEST_F(SessionTest, NewCompoundUnitsDoNotGrowTheProcess) {
  // Each line makes a product of units never made before; a variable holds
  // one of them throughout. What the session keeps of the others is freed.
  auto session = calc_.open_session(std::nullopt);
  ASSERT_EQ(session->compute("held = 2 m * 3 kg^2 / 1 s").result, "6 m·kg²/s");
  auto line = [](int i) {
    return "1 m^" + std::to_string(i % 20 + 2) + " * 1 kg^" + std::to_string(i / 20 % 20 + 2) + " * 1 s^" +
           std::to_string(i / 400 + 2);
  };
  for (int i = 0; i < 1000; ++i) session->compute(line(i));
  const size_t before = mallinfo2().uordblks;
  for (int i = 1000; i < 8000; ++i) {
    const LineResult r = session->compute(line(i));
    ASSERT_FALSE(r.error) << line(i);
    ASSERT_EQ(r.unit, "m^" + std::to_string(i % 20 + 2) + "*kgram^" + std::to_string(i / 20 % 20 + 2) + "*sec^" +
                          std::to_string(i / 400 + 2))
        << line(i);
  }
  const size_t after = mallinfo2().uordblks;
  EXPECT_LT(after, before + 128 * 1024);
  EXPECT_EQ(session->compute("held * 2").result, "12 m·kg²/s");
}

// A session remembers the units of the products it computed: the same
// product again, the other operator on the same units, or a product whose
// operand is that product's unit, answers as a fresh session does.
TEST_F(SessionTest, ProductsComputedAgainAnswerAlike) {
  const std::vector<std::string> lines = {"60 km / 2 h", "60 km * 2 h",     "3 kg * 2 m / 1 s^2", "3 kg * 2 m / 1 s^2",
                                          "60 km / 2 h", "(60 km / 2 h) * 3 h", "10 km / 2 km",   "2 mph * 3 h",
                                          "2 mph * 3 h", "2 N * 3 m",       "2 N * 3 m in J",     "60 km / 2 h in m/s"};
  auto session = calc_.open_session(2);
  for (int round = 0; round < 2; ++round) {
    for (const std::string& line : lines) {
      const LineResult again = session->compute(line);
      const LineResult fresh = calc_.open_session(2)->compute(line);
      EXPECT_EQ(again.result, fresh.result) << line;
      EXPECT_EQ(again.unit, fresh.unit) << line;
      EXPECT_EQ(again.unit_display, fresh.unit_display) << line;
    }
  }
  EXPECT_EQ(session->compute("3 kg * 2 m / 1 s^2").result, "6 N");
  EXPECT_EQ(session->compute("60 km / 2 h").result, "30 km/h");
}

// Sessions on several threads share the calculator's unit table: each
// answers as a session alone does.
TEST_F(SessionTest, SessionsOnThreadsShareTheUnitTable) {
  const std::vector<std::string> lines = {"5 km + 300 m in miles", "60 km / 2 h", "3 kg * 2 m / 1 s^2",
                                          "1 acre in sqft",        "100 celsius in fahrenheit", "2 mph * 3 h"};
  std::vector<std::optional<std::string>> alone;
  for (const std::string& line : lines) alone.push_back(calc_.open_session(2)->compute(line).result);
  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < mismatches.size(); ++t)
    threads.emplace_back([&, t] {
      auto session = calc_.open_session(2);
      for (int round = 0; round < 100; ++round)
        for (size_t i = 0; i < lines.size(); ++i)
          if (session->compute(lines[(i + t) % lines.size()]).result != alone[(i + t) % lines.size()]) ++mismatches[t];
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(mismatches.size(), 0));
}

TEST_F(SessionTest, ValueDescription) {
  struct Case {
    std::string line;
    ValueKind kind;
    std::optional<std::string> exact, unit, display;
  };
  const Case cases[] = {
      {"1 / 3", ValueKind::Number, "0.3333333333333333333333333333", std::nullopt, std::nullopt},
      {"255 in hex", ValueKind::Number, "255", std::nullopt, std::nullopt},
      {"5 km", ValueKind::Quantity, "5", "km", "km"},
      {"5 km in miles", ValueKind::Quantity, "3.1068559611866698480871709218", "mile", "mi."},
      {"20%", ValueKind::Percentage, "20", "%", "%"},
      {"2024-05-01", ValueKind::DateTime, std::nullopt, std::nullopt, std::nullopt},
      {"hello there", ValueKind::None, std::nullopt, std::nullopt, std::nullopt},
      {"", ValueKind::None, std::nullopt, std::nullopt, std::nullopt},
      {"km", ValueKind::Other, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const LineResult r = calc_.open_session(std::nullopt)->compute(c.line);
    EXPECT_EQ(r.kind, c.kind) << c.line << ": " << value_kind_name(r.kind);
    EXPECT_EQ(r.exact, c.exact) << c.line;
    EXPECT_EQ(r.unit, c.unit) << c.line;
    EXPECT_EQ(r.unit_display, c.display) << c.line;
  }
}

TEST_F(SessionTest, RatesAppliedDuringASessionAreSeen) {
  auto session = calc_.open_session(std::nullopt);
  EXPECT_EQ(session->compute("qty = 2").result, "2");
  calc_.apply_rates(R"({"rates": {"USD": 1, "EUR": 0.5}})");
  const LineResult money = session->compute("qty * 10 USD in EUR");
  EXPECT_EQ(money.result, "\xE2\x82\xAC 10.0");
  EXPECT_EQ(money.kind, ValueKind::Money);
}

TEST_F(SessionTest, CompletionWords) {
  auto session = calc_.open_session(std::nullopt);
  session->compute("my_total = 5");
  const std::vector<std::string> names = session->variable_names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (const char* name : {"my_total", "prev", "sum", "cnt", "avg", "pi"}) EXPECT_TRUE(contains(names, name)) << name;

  const std::vector<std::string> words = calc_.vocabulary();
  EXPECT_TRUE(std::adjacent_find(words.begin(), words.end()) == words.end()) << "each word once";
  for (const char* word : {"km", "miles", "sqrt", "Europe/Berlin"}) EXPECT_TRUE(contains(words, word)) << word;
  EXPECT_TRUE(std::none_of(words.begin(), words.end(), [](const std::string& w) { return w.find(' ') != w.npos; }));
}

}  // namespace
}  // namespace ravix
