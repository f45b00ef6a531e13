/*
 * Tests Document::at, which pairs an address with a cache name made of a stem (the one given, or
 * else the address's last path segment) followed by "-" and address_hash of the whole address;
 * is_cache_name, which checks that a name can serve as a file name; and percent_encode.
 */
#include <gtest/gtest.h>

#include "remote/document.h"

namespace ravix::remote {
namespace {

TEST(DocumentTest, CacheNameIsAStemAndTheAddresssHash) {
  struct Case {
    const char* address;
    const char* stem;  // given, or "" for the last segment
    std::string name;
  };
  const std::string de = "https://example.org/locales/de.strings";
  // When the last segment is empty, "." or "..", the name is the hash alone, with no dash.
  const Case cases[] = {
      {"https://example.org/locales/de.strings", "", "de.strings-" + address_hash(de)},
      {"https://example.org/v6/latest/USD", "rates", "rates-" + address_hash("https://example.org/v6/latest/USD")},
      {"no-slash", "", "no-slash-" + address_hash("no-slash")},
      // No usable last segment: the hash alone.
      {"https://example.org/a/", "", address_hash("https://example.org/a/")},
      {"https://example.org/a/..", "", address_hash("https://example.org/a/..")},
      {"https://example.org/a/.", "", address_hash("https://example.org/a/.")},
  };
  for (const Case& c : cases) {
    Document d = Document::at(c.address, c.stem);
    EXPECT_EQ(d.address, c.address);
    EXPECT_EQ(d.cache_name, c.name) << c.address;
    EXPECT_TRUE(is_cache_name(d.cache_name)) << c.address;
  }
  // Addresses that differ anywhere, even after the last segment, differ in name.
  EXPECT_NE(Document::at(de).cache_name, Document::at(de + "?v=2").cache_name);
  EXPECT_NE(Document::at("https://a.example/rates", "rates").cache_name,
            Document::at("https://b.example/rates", "rates").cache_name);
  // address_hash is always eight lowercase hexadecimal digits.
  EXPECT_EQ(address_hash(de).size(), 8u);
  EXPECT_EQ(address_hash(de).find_first_not_of("0123456789abcdef"), std::string::npos);
  // Empty names, "..", a slash or an embedded NUL byte all fail is_cache_name.
  EXPECT_FALSE(is_cache_name(""));
  EXPECT_FALSE(is_cache_name(".."));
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
  // Letters, digits and "-_.~" are kept; every other byte becomes "%" and two uppercase hex
  // digits, one per byte of multibyte text.
  for (const auto& [in, out] : cases) EXPECT_EQ(percent_encode(in), out) << in;
}

}  // namespace
}  // namespace ravix::remote
