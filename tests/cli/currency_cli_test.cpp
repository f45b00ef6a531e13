// Currency words, conversions and sums with rates served by a local HTTPS
// server, as a user sees them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/https_server.h"
#include "support/run_cli.h"

namespace ravix::testing {
namespace {

constexpr const char* kRates =
    R"({"result": "success", "rates": {"USD": 1, "EUR": 0.92, "GBP": 0.79, "JPY": 151.5, "CNY": 7.2,
        "RUB": 90, "TRY": 32, "ALL": 95, "CUP": 24, "CDF": 2800, "KMF": 450, "XYZ": 2,
        "BTC": 0.00002, "BAD": "1.5"}})";
constexpr const char* kCrypto = R"({"rates": {"BTC": 0.000015, "ETH": 0.0003}})";

class CurrencyCliTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new HttpsServer();
    server_->put("rates", kRates, 200, {"Content-Type: application/json"});
    server_->put("crypto", kCrypto, 200, {"Content-Type: application/json"});
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(server_->ok()) << "the local HTTPS server did not start";
    // One cache for the suite: the documents are downloaded once.
    if (cache_dir_.empty()) cache_dir_ = make_temp_dir();
  }
  static std::map<std::string, std::string> env() {
    auto e = server_->cli_env();
    e["TMPDIR"] = cache_dir_;
    return e;
  }

  static HttpsServer* server_;
  static std::string cache_dir_;
};

HttpsServer* CurrencyCliTest::server_ = nullptr;
std::string CurrencyCliTest::cache_dir_;

TEST_F(CurrencyCliTest, ConversionsAndSums) {
  const std::pair<const char*, const char*> cases[] = {
      {"30 USD in EUR", "\xE2\x82\xAC 27.60"},
      {"$30 in EUR", "\xE2\x82\xAC 27.60"},
      {"30 $ in EUR", "\xE2\x82\xAC 27.60"},
      {"30 usd in eur", "\xE2\x82\xAC 27.60"},
      {"30 Usd", "$30"},
      {"10 USD + 5 EUR", "\xE2\x82\xAC 14.20"},
      {"1 GBP in JPY", "\xC2\xA5 191.77"},
      {"1 USD in USD", "$1"},
      {"5 XYZ in USD", "$2.5"},
      {"100 try in usd", "$3.13"},
      {"190 all in usd", "$2"},
      // The crypto document's BTC replaces the first document's.
      {"1 BTC in USD", "$66666.67"},
      {"1 ETH in USD", "$3333.33"},
      // A shared word belongs to the code first in byte order: CDF, not KMF.
      {"2800 FC in USD", "$1"},
      // Upper case is the Cuban peso; "cup" stays the kitchen cup.
      {"48 CUP in USD", "$2"},
      {"1 Cup in USD", "error"},
  };
  for (const auto& [expression, expected] : cases) EXPECT_EQ(calc(expression, env()), expected) << expression;
  EXPECT_EQ(server_->requests_for("/rates"), 1);
  EXPECT_EQ(server_->requests_for("/crypto"), 1);
}

// Amounts per unit are compound units; currency words in plural and lower
// case where they name one currency.
TEST_F(CurrencyCliTest, AmountsPerUnitAndPluralWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"5 USD/kg * 3 kg", "$15"},
      {"10 EUR/kg in USD/kg", "$10.87/kg"},
      {"200 USD/kg in USD/g", "$0.2/g"},
      {"30 USD / 3 h", "$10/h"},
      {"5 USD + 3 kg", "error"},
      {"2 euros in USD", "$2.17"},
      {"100 yen in USD", "$0.66"},
  };
  for (const auto& [expression, expected] : cases) EXPECT_EQ(calc(expression, env()), expected) << expression;
}

TEST_F(CurrencyCliTest, JsonNamesMoneyAndItsCurrency) {
  CliRun run = run_cli({"--json", "30 USD in EUR"}, env());
  nlohmann::json line = nlohmann::json::parse(run.out);
  EXPECT_EQ(line["text"], "\xE2\x82\xAC 27.60");
  EXPECT_EQ(line["kind"], "money");
  EXPECT_EQ(line["value"], "27.60");
  EXPECT_EQ(line["unit"], (nlohmann::json{{"name", "EUR"}, {"display", "\xE2\x82\xAC"}}));
}

TEST(CurrencyCliOfflineTest, WithoutDocumentsCurrenciesHaveNoRates) {
  std::map<std::string, std::string> offline = {{"RAVIX_RATES_URL", refused_url("/rates")},
                                                {"RAVIX_CRYPTO_URL", refused_url("/crypto")}};
  // Converting needs rates: an error, where the number alone was a wrong
  // answer in euros. An amount that needs no rate still stands.
  EXPECT_EQ(calc("30 USD in EUR", offline), "error");
  EXPECT_EQ(calc("10 USD + 5 EUR", offline), "error");
  EXPECT_EQ(calc("$30", offline), "$30");
  // The same with downloads turned off.
  EXPECT_EQ(calc("30 USD in EUR", {{"RAVIX_RATES_URL", ""}, {"RAVIX_CRYPTO_URL", ""}}), "error");
  // A currency written straight after its number is one too: the amount
  // alone was a wrong answer.
  const std::map<std::string, std::string> off = {{"RAVIX_RATES_URL", ""}, {"RAVIX_CRYPTO_URL", ""}};
  EXPECT_EQ(calc("5usd", off), "$5");
  EXPECT_EQ(calc("30eur in usd", off), "error");
  EXPECT_EQ(calc("2 + 3", offline), "5");
  EXPECT_EQ(calc("5 km in miles", offline), "3.11 mi.");
}

}  // namespace
}  // namespace ravix::testing
