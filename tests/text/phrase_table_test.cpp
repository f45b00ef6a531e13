#include "text/phrase_table.h"

#include <gtest/gtest.h>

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

  // Static text is referred to, and shares one key space with copied text.
  static constexpr std::string_view kMile = "mile";
  const std::optional<std::string_view> stored = table.insert_static(kMile, "mi", PhraseTable::hash(kMile));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->data(), kMile.data());
  EXPECT_EQ(table.find("mile"), "mi");
  EXPECT_FALSE(table.insert("mile", "other"));
  EXPECT_FALSE(table.insert_static("km", "other", PhraseTable::hash("km")));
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

}  // namespace
}  // namespace ravix::text
