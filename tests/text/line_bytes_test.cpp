#include "text/line_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace ravix::text {
namespace {

TEST(LineBytesTest, HoldsEveryByteOfTheLineAndNoOther) {
  const LineBytes& b = line_bytes("0x1F @ 2\xC2\xB2");
  for (unsigned char c : std::string("0x1F @2\xC2\xB2")) EXPECT_TRUE(b.bytes.has(c)) << int(c);
  EXPECT_FALSE(b.bytes.has('e'));
  EXPECT_FALSE(b.bytes.meets(ByteBits::of("eE:")));
  EXPECT_TRUE(b.bytes.meets(ByteBits::of("z@")));
  EXPECT_TRUE(b.ascii_classes);  // ² is a word character to both scanners
  EXPECT_FALSE(line_bytes("\xD9\xA3").ascii_classes);  // an Arabic-Indic digit
  EXPECT_TRUE(line_bytes("").bytes.empty());
}

// Inside a scope, the same text (not merely equal text) gets the scope's
// summary; other text, and the text after the scope, their own.
TEST(LineBytesTest, AScopeAnswersOnlyForItsOwnText) {
  const std::string line = "5 km", copy = line, other = "3e5";
  {
    LineScope scope(line);
    EXPECT_TRUE(line_bytes(line).bytes.has('k'));
    EXPECT_TRUE(line_bytes(copy).bytes.has('k'));
    EXPECT_TRUE(line_bytes(other).bytes.has('e'));
    EXPECT_FALSE(line_bytes(other).bytes.has('k'));
    {
      LineScope inner(other);
      EXPECT_TRUE(line_bytes(other).bytes.has('e'));
    }
    EXPECT_TRUE(line_bytes(line).bytes.has('k'));
    EXPECT_FALSE(line_bytes(line).bytes.has('e'));
  }
  std::string changed = line;
  changed[2] = 'e';
  EXPECT_TRUE(line_bytes(changed).bytes.has('e'));
}

}  // namespace
}  // namespace ravix::text
