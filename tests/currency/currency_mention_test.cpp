#include <gtest/gtest.h>

#include "currency/currency_mention.h"

#include <array>
#include <string>
#include <vector>

namespace ravix::currency {
namespace {

TEST(CurrencyMentionTest, WordsSymbolsAndThreeCapitalLetters) {
  const CurrencyMention mention(std::vector<std::string>{"dollar", "dollars", "$", "U.S. Dollar", "rand", "€"});
  const std::pair<const char*, bool> cases[] = {
      {"30 dollars in euro", true},
      {"30 DOLLARS", true},           // words without case
      {"$30", true},                  // a symbol needs no word boundary
      {"5\xE2\x82\xAC", true},
      {"12 u.s. dollar", true},       // a word of several pieces
      {"1 BTC in USD", true},         // codes no vocabulary knows
      {"x = 3 XAU", true},
      {"5 km in miles", false},
      {"1 + 1", false},
      {"random + 2", false},          // a currency word inside another word
      {"dollarama", false},
      {"3 Km", false},
      {"0xFF", false},
      {"ABCD + 1", false},            // four capitals are no code
      {"8pm EST to IST", false},      // zone abbreviations are no codes
      {"noon PST in EUR", true},
      {"Abc + 1", false},
      {"5USD", true},                 // a digit ends a run of letters
      {"USD5", true},
      {"30dollars", true},            // letters after digits start a word, as in a line
      {"3rand", true},
      {"x30dollars", true},
      {"2random", false},
      {"aUSD + 1", false},
      {"US + 1", false},
      {"", false},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(mention.in(line), expected) << line;
}

TEST(CurrencyMentionTest, TheVocabularysCurrencyEntriesAreItsWords) {
  const locale::Localizer localizer(std::nullopt);
  const CurrencyMention mention(localizer);
  for (const char* line : {"30 euro", "5 usd", "3 yen in dollar", "12 Swiss Francs", "£4", "5usd", "3yen", "30EUR"})
    EXPECT_TRUE(mention.in(line)) << line;
  // Words of other entries (units, operators) are not currencies.
  for (const char* line : {"5 km in miles", "3 hex", "10 % of 7", "today + 3 days"})
    EXPECT_FALSE(mention.in(line)) << line;
}

// A first line is answered without the list; the answer must be the list's.
TEST(CurrencyMentionTest, AskingWithoutTheListGivesTheListsAnswer) {
  const locale::Localizer localizer(std::nullopt);
  const CurrencyMention mention(localizer);
  for (const char* line : {"30 euro", "5 usd", "3 yen in dollar", "12 Swiss Francs", "\xC2\xA3" "4", "$30", "5\xE2\x82\xAC",
                           "5 km in miles", "3 hex", "10 % of 7", "today + 3 days", "random + 2", "dollarama",
                           "1 BTC in USD", "8pm EST to IST", "12 EURO", "eurosign", "x = 3 rand", "", "  ", "30 $", "5eur",
                           "pay in eur", "e", "5 \xE2\x82", "in\xE2\x82\xAC", "5USD", "USD5", "aUSD", "5 inr",
                           "5 in", "Pay In EUR", "3 Dollars", "5 r", "5usd", "12kr", "3yen", "0xFFeur", "5 inr"})
    EXPECT_EQ(CurrencyMention::in_vocabulary(localizer, line), mention.in(line)) << line;
}

// The words the build prepared are the vocabulary's, read the long way, and
// a locale's currency words are found beside them.
TEST(CurrencyMentionTest, PreparedWordsAreTheVocabularysAndALocaleAddsItsOwn) {
  const locale::Localizer builtin(std::nullopt);
  std::string text;
  std::array<std::vector<MentionWord>, 256> by_first_byte;
  CurrencyMention::builtin_words(builtin.builtin(), text, by_first_byte);
  const PreparedCurrencyWords* prepared = prepared_currency_words();
  ASSERT_NE(prepared, nullptr);
  EXPECT_EQ(prepared->text, text);
  for (size_t b = 0; b < 256; ++b) {
    ASSERT_EQ(prepared->starts[b + 1] - prepared->starts[b], by_first_byte[b].size()) << b;
    for (size_t i = 0; i < by_first_byte[b].size(); ++i) {
      const MentionWord& w = prepared->words[prepared->starts[b] + i];
      EXPECT_EQ(prepared->text.substr(w.at, w.size), text.substr(by_first_byte[b][i].at, by_first_byte[b][i].size));
    }
  }

  const locale::Localizer local(std::nullopt, std::string("\"ZZZ.variants\" = \"zorkmid,zorkmids\";\n"));
  const CurrencyMention mention(local);
  for (const char* line : {"3 zorkmids", "5 zzz", "30 euro", "5 km in miles", "zorkmidland"}) {
    EXPECT_EQ(CurrencyMention::in_vocabulary(local, line), mention.in(line)) << line;
    EXPECT_EQ(mention.in(line), std::string_view(line) != "5 km in miles" && std::string_view(line) != "zorkmidland")
        << line;
  }
}

}  // namespace
}  // namespace ravix::currency
