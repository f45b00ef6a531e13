#include <gtest/gtest.h>

#include "remote/document.h"

namespace ravix::remote {
namespace {

TEST(DocumentTest, CacheNameIsTheLastSegmentAndOnlyPlainNamesAreUsable) {
  struct Case {
    const char* address;
    const char* name;
    bool usable;
  };
  const Case cases[] = {
      {"https://example.org/locales/de.strings", "de.strings", true},
      {"https://example.org/v6/latest/USD", "USD", true},
      {"https://example.org/a/", "", false},
      {"https://example.org/a/..", "..", false},
      {"https://example.org/a/.", ".", false},
      {"no-slash", "no-slash", true},
  };
  for (const Case& c : cases) {
    Document d = Document::at(c.address);
    EXPECT_EQ(d.address, c.address);
    EXPECT_EQ(d.cache_name, c.name) << c.address;
    EXPECT_EQ(is_cache_name(d.cache_name), c.usable) << c.address;
  }
  EXPECT_FALSE(is_cache_name("a/b"));
  EXPECT_FALSE(is_cache_name(std::string_view("a\0b", 3)));
}

TEST(DocumentTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"de", "de"},
      {"pt-BR_x.~", "pt-BR_x.~"},
      {"../../etc/passwd", "..%2F..%2Fetc%2Fpasswd"},
      {"de?x=1#y", "de%3Fx%3D1%23y"},
      {"a b%", "a%20b%25"},
      {"fr\xC3\xA9", "fr%C3%A9"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(percent_encode(in), out) << in;
}

}  // namespace
}  // namespace ravix::remote
