/*
 * Tests how a failed line explains itself: LineError builds its message from a kind and an
 * optional detail, error_kind_name gives each kind a distinct snake_case name, and
 * Calculator::compute reports the kind (and, for a missing rate, the currency) when a line has no
 * answer.
 */
#include "ravix/error.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ravix/calculator.h"

namespace ravix {
namespace {

TEST(LineErrorTest, MessagesNameWhatTheyAreAbout) {
  struct Case {
    ErrorKind kind;
    const char* detail;
    const char* message;
  };
  const Case cases[] = {
      {ErrorKind::DivisionByZero, "", "division by zero"},
      {ErrorKind::UnknownFunction, "oishfod", "unknown function `oishfod`"},
      {ErrorKind::IncompatibleUnits, "kg and m", "incompatible units kg and m"},
      {ErrorKind::NoExchangeRates, "", "no exchange rates"},
      {ErrorKind::NoExchangeRates, "USD", "no exchange rates for USD"},
  };
  // The extra parentheses keep the braced LineError initializer from being split into separate
  // macro arguments by its comma.
  for (const Case& c : cases) EXPECT_EQ((LineError{c.kind, c.detail}.message()), c.message);
}

TEST(LineErrorTest, KindNamesAreDistinctIdentifiers) {
  std::set<std::string_view> names;
  // Walks every enumerator from 0 up to InvalidName by integer, so a kind declared after
  // InvalidName is not checked here.
  for (int k = 0; k <= static_cast<int>(ErrorKind::InvalidName); ++k) {
    std::string_view name = error_kind_name(static_cast<ErrorKind>(k));
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string_view::npos) << name;
    // set::insert reports false in second for a name already present, so two kinds sharing a name
    // fail here.
    EXPECT_TRUE(names.insert(name).second) << name;
  }
  EXPECT_EQ(error_kind_name(ErrorKind::DivisionByZero), "division_by_zero");
}

TEST(LineErrorTest, ALineWithoutAnswerSaysWhy) {
  Calculator calc(CalcConfig{});
  struct Case {
    const char* line;
    ErrorKind kind;
  };
  // The kind survives the stages that fail a whole line for one failed part.
  const Case cases[] = {
      {"1 / 0", ErrorKind::DivisionByZero},
      {"2 + 1/0", ErrorKind::DivisionByZero},
      {"(3 mod 0) * 2", ErrorKind::DivisionByZero},
      {"1e10000 * 10", ErrorKind::Overflow},  // past the exponent range
  };
  for (const Case& c : cases) {
    std::vector<LineResult> results = calc.compute({{c.line}, std::nullopt});
    // compute returns one LineResult per input line; the second argument is left as std::nullopt.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].result.has_value()) << c.line;
    // A failed line carries an error instead of a result, never an empty pair.
    ASSERT_TRUE(results[0].error.has_value()) << c.line;
    EXPECT_EQ(results[0].error->kind, c.kind) << c.line;
  }
  std::vector<LineResult> fine = calc.compute({{"1 + 1"}, std::nullopt});
  EXPECT_TRUE(fine[0].result.has_value());
  EXPECT_FALSE(fine[0].error.has_value());
}

// A conversion that needs a rate no document gave names the currency; an
// amount that needs no rate is still an answer.
TEST(LineErrorTest, ACurrencyWithoutARateSaysWhich) {
  Calculator calc(CalcConfig{});
  // Only USD has a rate, so any conversion touching another currency lacks one.
  calc.apply_rates(R"({"rates": {"USD": 1}})");
  struct Case {
    const char* line;
    const char* detail;
  };
  const Case cases[] = {
      {"30 USD in EUR", "EUR"},
      {"30 EUR in USD", "EUR"},
      {"10 USD + 5 GBP", "GBP"},  // the left side goes into the right one's currency
      {"(30 USD in EUR) * 2", "EUR"},
  };
  for (const Case& c : cases) {
    std::vector<LineResult> results = calc.compute({{c.line}, std::nullopt});
    EXPECT_FALSE(results[0].result.has_value()) << c.line << ": " << results[0].result.value_or("");
    ASSERT_TRUE(results[0].error.has_value()) << c.line;
    EXPECT_EQ(results[0].error->kind, ErrorKind::NoExchangeRates) << c.line;
    EXPECT_EQ(results[0].error->detail, c.detail) << c.line;
  }
  EXPECT_EQ(calc.compute({{"30 EUR"}, std::nullopt})[0].result, "\xE2\x82\xAC 30");
  // Converting USD into USD needs no rate, so it answers despite the sparse rates document.
  EXPECT_EQ(calc.compute({{"30 USD in USD"}, std::nullopt})[0].result, "$30");
}

}  // namespace
}  // namespace ravix
