#include "locale/prepared_vocabulary.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "locale/localizer.h"

namespace ravix::locale {
namespace {

// The vocabulary compiled into the library must be exactly what parsing the
// embedded file gives: a stale table would silently change every answer
// that uses a changed word.
TEST(PreparedVocabulary, EqualsParsingTheEmbeddedFile) {
  StringsParser parsed;
  parsed.parse(builtin_en_strings());
  ASSERT_GT(parsed.size(), 500u);

  const PreparedVocabulary* prepared = prepared_vocabulary();
  ASSERT_NE(prepared, nullptr);
  const StringsParser loaded(text::PhraseTable(prepared->table));
  EXPECT_EQ(loaded.size(), parsed.size());
  EXPECT_EQ(loaded.entries(), parsed.entries());
  // Every key is found where the table's own probing looks for it.
  for (const auto& [key, value] : parsed.entries()) ASSERT_EQ(loaded.get(key), value) << key;
  EXPECT_EQ(loaded.get("no.such.key"), std::nullopt);

  // The built-in part of a Localizer is the prepared table.
  const Localizer localizer{std::nullopt};
  EXPECT_TRUE(localizer.builtin().table().prepared());
  EXPECT_EQ(localizer.builtin().entries(), parsed.entries());
}

}  // namespace
}  // namespace ravix::locale
