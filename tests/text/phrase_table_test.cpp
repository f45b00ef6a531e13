#include "text/phrase_table.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace ravix::text {
namespace {

TEST(PhraseTable, FirstInsertionWinsAndMissingPhrasesAreAbsent) {
  PhraseTable table;
  EXPECT_FALSE(table.find("km").has_value());
  EXPECT_TRUE(table.insert("km", "km"));
  EXPECT_TRUE(table.insert("kilometer", "km"));
  EXPECT_FALSE(table.insert("km", "other"));
  EXPECT_TRUE(table.insert("", "empty"));
  EXPECT_EQ(table.size(), 3u);
  EXPECT_EQ(table.find("km"), "km");
  EXPECT_EQ(table.find(""), "empty");
  EXPECT_FALSE(table.find("k").has_value());
  EXPECT_FALSE(table.find("kilometers").has_value());

  // A lasting value is handed back as the very text given; the phrase is
  // still the table's copy, and the first insertion still wins.
  static constexpr std::string_view kZone = "Europe/Berlin";
  std::string phrase = "Europe / Berlin";
  const std::optional<std::string_view> stored = table.insert_lasting(phrase, kZone);
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->data(), phrase.data());
  phrase.assign("changed afterwards");
  ASSERT_EQ(table.find("Europe / Berlin"), kZone);
  EXPECT_EQ(table.find("Europe / Berlin")->data(), kZone.data());
  EXPECT_FALSE(table.insert_lasting("km", kZone));
  EXPECT_EQ(table.find("km"), "km");
}

// Views handed out early must survive thousands of later insertions (the
// slots are rehashed, new text blocks are added), and every phrase must
// still be found with its own value.
TEST(PhraseTable, GrowsWithoutMovingTextItHandedOut) {
  PhraseTable table;
  table.insert("first phrase", "first value");
  const std::string_view early = *table.find("first phrase");
  std::vector<std::string> phrases;
  for (int i = 0; i < 20000; ++i) phrases.push_back("phrase number " + std::to_string(i) + std::string(i % 97, 'x'));
  for (size_t i = 0; i < phrases.size(); ++i) ASSERT_TRUE(table.insert(phrases[i], std::to_string(i)));
  EXPECT_EQ(early, "first value");
  EXPECT_EQ(table.size(), phrases.size() + 1);
  for (size_t i = 0; i < phrases.size(); ++i) ASSERT_EQ(table.find(phrases[i]), std::to_string(i)) << phrases[i];
  // A phrase longer than a whole text block.
  const std::string huge(100000, 'h');
  EXPECT_TRUE(table.insert(huge, "huge"));
  EXPECT_EQ(table.find(huge), "huge");
}

TEST(PhraseTable, AssignReplacesTheValueOfAPresentPhrase) {
  PhraseTable table;
  table.assign("a", "1");
  table.assign("b", "2");
  table.assign("a", "3");
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.find("a"), "3");
  EXPECT_EQ(table.find("b"), "2");
  // Text of the caller's is copied, not referred to.
  std::string value = "4";
  table.assign("b", value);
  value = "x";
  EXPECT_EQ(table.find("b"), "4");
}

// The slots of a built table packed into memory the way the build writes
// them into the program.
struct PackedCopy {
  std::string text;
  std::vector<PhraseTable::PackedSlot> slots;
  std::vector<uint64_t> filter;
  std::array<uint64_t, 4> first_bytes{};
  size_t size = 0;

  explicit PackedCopy(const PhraseTable& built)
      : filter(PhraseTable::filter_words(built.size()), 0), size(built.size()) {
    for (const PhraseTable::Slot& s : built.own_slots()) {
      PhraseTable::PackedSlot& p = slots.emplace_back();
      if (!s.used) continue;
      PhraseTable::filter_set(filter, s.hash);
      PhraseTable::set_first_bit(first_bytes, s.phrase);
      p.hash = s.hash;
      p.phrase_at = static_cast<uint32_t>(text.size());
      p.phrase_size = static_cast<uint32_t>(s.phrase.size());
      text += s.phrase;
      p.value_at = static_cast<uint32_t>(text.size());
      p.value_size = static_cast<uint32_t>(s.value.size());
      text += s.value;
    }
  }
  PhraseTable::Packed packed() const { return {slots, text, size, filter, first_bytes}; }
};

// The first bytes of a table's phrases, compiled in or entered later, rule
// out the tokens no phrase can start with; a prepared table that does not
// bring them rules out nothing.
TEST(PhraseTable, KnowsTheBytesItsPhrasesStartWith) {
  PhraseTable built;
  built.insert("km", "km");
  built.insert("\u00B0F", "degF");
  built.insert("5 x", "fivex");
  const PackedCopy prepared(built);
  PhraseTable table(prepared.packed());
  for (unsigned char b : {0x6Bu, 0xC2u, 0x35u}) EXPECT_TRUE(table.may_start_with(b)) << b;  // k, the lead of °, 5
  for (unsigned char b : {'m', 'K', '+', ' '}) EXPECT_FALSE(table.may_start_with(b)) << b;
  table.insert("mile", "mi");
  EXPECT_TRUE(table.may_start_with('m'));
  EXPECT_FALSE(table.may_start_with('+'));

  PhraseTable::Packed without = prepared.packed();
  without.first_bytes = {};
  EXPECT_TRUE(PhraseTable(without).may_start_with('+'));
  EXPECT_FALSE(PhraseTable().may_start_with('k'));
}

// A table over slots written out from another finds everything in them
// without copying them; phrases entered or changed later go into its own
// slots, in front of the compiled-in ones, which stay as they were.
TEST(PhraseTable, TableOverPreparedSlotsKeepsChangesInFront) {
  PhraseTable built;
  for (int i = 0; i < 100; ++i) built.insert("word " + std::to_string(i), "value " + std::to_string(i));
  const PackedCopy prepared(built);

  PhraseTable table(prepared.packed());
  EXPECT_EQ(table.size(), 100u);
  EXPECT_TRUE(table.own_slots().empty());
  for (int i = 0; i < 100; ++i) ASSERT_EQ(table.find("word " + std::to_string(i)), "value " + std::to_string(i));
  EXPECT_FALSE(table.find("word 100").has_value());
  EXPECT_FALSE(table.find("").has_value());
  // First insertion wins, whichever slots hold it.
  EXPECT_FALSE(table.insert("word 7", "other"));

  table.assign("word 7", "seven");
  table.assign("word 7", "seven again");
  for (int i = 100; i < 400; ++i) ASSERT_TRUE(table.insert("word " + std::to_string(i), "new"));
  EXPECT_FALSE(table.insert("word 150", "other"));
  EXPECT_EQ(table.size(), 400u);
  EXPECT_EQ(table.find("word 7"), "seven again");
  EXPECT_EQ(table.find("word 8"), "value 8");
  EXPECT_EQ(table.find("word 399"), "new");
  std::map<std::string, std::string> seen;
  table.for_each([&](std::string_view phrase, std::string_view value) {
    EXPECT_TRUE(seen.emplace(phrase, value).second) << phrase;
  });
  EXPECT_EQ(seen.size(), 400u);
  EXPECT_EQ(seen["word 7"], "seven again");
  EXPECT_EQ(seen["word 8"], "value 8");
  // Only the phrases of one length ("word 10" … "word 99"), from both kinds
  // of slot, the changed one with its new value.
  std::map<std::string, std::string> sized;
  table.for_each_of_size(7, [&](std::string_view phrase, std::string_view value) {
    EXPECT_TRUE(sized.emplace(phrase, value).second) << phrase;
  });
  EXPECT_EQ(sized.size(), 90u);
  EXPECT_EQ(sized["word 10"], "value 10");
  EXPECT_EQ(sized.count("word 7"), 0u);
  table.assign("word 42", "forty-two");
  sized.clear();
  table.for_each_of_size(7, [&](std::string_view phrase, std::string_view value) { sized.emplace(phrase, value); });
  EXPECT_EQ(sized.size(), 90u);
  EXPECT_EQ(sized["word 42"], "forty-two");

  PhraseTable untouched(prepared.packed());
  EXPECT_EQ(untouched.find("word 7"), "value 7");
  EXPECT_FALSE(untouched.find("word 100").has_value());
}

}  // namespace
}  // namespace ravix::text
