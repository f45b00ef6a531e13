/*
 * Tests read_rates, which turns the "rates" object of a JSON document into a list of positive
 * rates sorted by the byte order of their codes. Within that object, an entry whose value is not a
 * positive number is skipped on its own. A malformed document, a document of the wrong shape, or
 * one past the code or byte limit yields an empty list as a whole.
 */
#include <gtest/gtest.h>

#include "currency/rates_document.h"

namespace ravix::currency {
namespace {

// "CODE=rate CODE=rate" for compact expectations.
std::string listed(const std::vector<Rate>& rates) {
  std::string out;
  // Separates entries with single spaces and adds no leading space; an empty list gives "".
  for (const Rate& r : rates) out += (out.empty() ? "" : " ") + r.code + "=" + r.rate.to_string();
  return out;
}

TEST(RatesDocumentTest, ReadsNumbersInByteOrderOfTheirCodes) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"rates": {"USD": 1, "EUR": 0.92, "JPY": 151.37}})", "EUR=0.92 JPY=151.37 USD=1"},
      {R"({"base": "USD", "time": 17, "rates": {"GBP": 0.79}})", "GBP=0.79"},
      {R"({"rates": {"b": 1, "B": 2, "a": 3, "\u00e9": 4, "aa": 5}})", "B=2 a=3 aa=5 b=1 \xC3\xA9=4"},
      {R"({"rates": {"USD": "1", "EUR": 0.9, "N": null, "T": true, "L": [1], "O": {}}})", "EUR=0.9"},
      // No price is zero or negative.
      {R"({"rates": {"X": 1e2, "Y": -0.5, "Z": 2.50, "ZERO": 0, "NEG0": -0.0}})", "X=100 Z=2.5"},
      {R"({"rates": {"HUGE": 1e300, "OK": 3}})", "HUGE=1e300 OK=3"},  // numbers past 2^96 are held
      {R"({"rates": {"XYZ": 2}})" " \t\r\n", "XYZ=2"},
      {R"({"rates": {}})", ""},
  };
  for (const auto& [doc, expected] : cases) EXPECT_EQ(listed(read_rates(doc)), expected) << doc;
}

TEST(RatesDocumentTest, UnusableDocumentsYieldNothing) {
  const char* cases[] = {
      "",
      "not json",
      R"({"rates": {"USD": 1}} x)",
      R"({"rates": {"USD": 1}} {})",
      R"({"rates": {"USD": 1})",
      R"({"rates": [1, 2]})",
      R"({"rates": "USD"})",
      R"({"other": {"USD": 1}})",
      R"([{"rates": {"USD": 1}}])",
      "<html>not found</html>",
  };
  for (const char* doc : cases) EXPECT_TRUE(read_rates(doc).empty()) << doc;
}

TEST(RatesDocumentTest, OversizedDocumentsAreRefusedWhole) {
  // Builds codes C0 through Cn-1, each with rate 1.
  auto with_codes = [](size_t n) {
    std::string doc = R"({"rates": {)";
    for (size_t i = 0; i < n; ++i) doc += (i ? ", \"C" : "\"C") + std::to_string(i) + "\": 1";
    return doc + "}}";
  };
  // The code limit is inclusive: exactly kMaxRateCodes codes are read, and one more empties the
  // result.
  EXPECT_EQ(read_rates(with_codes(kMaxRateCodes)).size(), kMaxRateCodes);
  EXPECT_TRUE(read_rates(with_codes(kMaxRateCodes + 1)).empty());

  const std::string head = R"({"rates": {"USD": 1}, "pad": ")";
  const std::string tail = "\"}";
  // The padding makes the document exactly kMaxRatesBytes long, and the next line adds one byte
  // past that limit.
  EXPECT_EQ(read_rates(head + std::string(kMaxRatesBytes - head.size() - tail.size(), 'x') + tail).size(), 1u);
  EXPECT_TRUE(read_rates(head + std::string(kMaxRatesBytes - head.size() - tail.size() + 1, 'x') + tail).empty());
}

}  // namespace
}  // namespace ravix::currency
