#include "text/js_regex_pattern.h"

#include <gtest/gtest.h>

namespace ravix::text {
namespace {

TEST(JsRegexPatternTest, RewritesWhatRegExpReadsOtherwise) {
  struct Case {
    const char* pcre;
    const char* js;
  };
  const Case cases[] = {
      // UCP classes are Unicode properties; JavaScript's are ASCII.
      {"[\\d]+", "[\\p{Nd}]+"},
      {"\\S+", "[^\\t\\n\\v\\f\\r\\p{Z}]+"},
      {"(?<![\\w@])@", "(?<![\\p{L}\\p{N}_@])@"},
      {"[,\\h]\\d{3}", "[,\\t\\p{Zs}\\u180E]\\p{Nd}{3}"},
      // Extended mode: blanks and comments go, an escaped blank stays.
      {"(?x) a \\  b # note\n c", "a bc"},
      // Identity escapes of punctuation are errors in a `u` pattern.
      {"[\\$=\\+\\-\\*/!\\^%():,]", "[\\$=\\+\\-\\*/!\\^%():,]"},
      {"\\:\\#", ":#"},
      {"\\x20?\\x{2070}", "\\u{20}?\\u{2070}"},
      // A brace that quantifies nothing is a literal.
      {"a{2,}b{", "a{2,}b\\{"},
      {"[]a]", "[\\]a]"},
      {"\\bx", "(?:(?<=[\\p{L}\\p{N}_])(?![\\p{L}\\p{N}_])|(?<![\\p{L}\\p{N}_])(?=[\\p{L}\\p{N}_]))x"},
  };
  for (const Case& c : cases) {
    const JsPattern js = js_regex_pattern(c.pcre);
    EXPECT_EQ(js.source, c.js) << c.pcre;
    EXPECT_EQ(js.error, "") << c.pcre;
  }
}

TEST(JsRegexPatternTest, RefusesWhatItCannotRewriteFaithfully) {
  for (const char* pcre : {"(?i)abc", "[\\W]", "\\Qa\\E", "[[:alpha:]]", "[abc", "\\"}) {
    const JsPattern js = js_regex_pattern(pcre);
    EXPECT_EQ(js.source, "") << pcre;
    EXPECT_NE(js.error, "") << pcre;
  }
}

}  // namespace
}  // namespace ravix::text
