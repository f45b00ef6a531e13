/*
 * Tests charset_label, which picks the charset parameter out of a Content-Type value, decode_body,
 * which turns a response body into UTF-8 text, and text::is_valid_utf8. The tables fix the rules:
 * the label is unquoted and lowercased, a byte order mark overrides the header, an unknown label
 * falls back to UTF-8, and undecodable input becomes kFffd rather than an error.
 */
#include <gtest/gtest.h>

#include "remote/charset.h"
#include "text/utf8.h"

namespace ravix::remote {
namespace {

// The text expected wherever input cannot be decoded.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(CharsetTest, LabelIsTheCharsetParameter) {
  // The parameter name is matched whatever its case, blanks around ";" and "=" are ignored, quotes
  // are stripped, other parameters are skipped, and no charset parameter gives nullopt.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"text/plain", std::nullopt},
      {"", std::nullopt},
      {"application/json; charset=UTF-8", "utf-8"},
      {"text/plain;charset=latin1", "latin1"},
      {"text/html; foo=bar ; Charset = \"ISO-8859-1\" ", "iso-8859-1"},
      {"text/plain; foo=\"x\"", std::nullopt},
  };
  for (const auto& [type, label] : cases) EXPECT_EQ(charset_label(type), label) << type;
}

TEST(CharsetTest, DecodesLikeABrowser) {
  struct Case {
    const char* what;
    std::string body;
    const char* content_type;
    std::string text;
  };
  // Malformed UTF-8 is replaced unevenly by design: a truncated sequence becomes one kFffd, while
  // an overlong form or a surrogate becomes one per byte; a plain "utf-16" label is read as
  // little-endian and an odd trailing byte becomes kFffd.
  const Case cases[] = {
      {"UTF-8 by default", "caf\xC3\xA9 \xE2\x82\xAC", "application/json", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"a stray byte", "a\xFF" "b", "", "a" + kFffd + "b"},
      {"a truncated sequence at the end", "a\xE2\x82", "", "a" + kFffd},
      {"a sequence cut by an ASCII byte", "\xE2\x82" "a", "", kFffd + "a"},
      {"an overlong form: each byte", "\xE0\x80", "", kFffd + kFffd},
      {"a surrogate: each byte", "\xED\xA0\x80", "", kFffd + kFffd + kFffd},
      {"Latin-1 label", "caf\xE9", "text/plain; charset=ISO-8859-1", "caf\xC3\xA9"},
      {"Latin-1 labels mean windows-1252", "\x80", "text/plain; charset=latin1", "\xE2\x82\xAC"},
      {"KOI8-R", "\xD0\xD2\xC9\xD7\xC5\xD4", "text/plain; charset=koi8-r",
       "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {"an unknown label falls back to UTF-8", "caf\xC3\xA9", "text/plain; charset=x-nonsense", "caf\xC3\xA9"},
      {"UTF-16LE label", std::string("h\0i\0", 4), "text/plain; charset=utf-16le", "hi"},
      {"UTF-16 label means little-endian", std::string("h\0i\0", 4), "text/plain; charset=utf-16", "hi"},
      {"UTF-16 odd trailing byte", std::string("h\0i", 3), "text/plain; charset=utf-16le", "h" + kFffd},
      {"UTF-16 lone surrogate", std::string("\0\xD8h\0", 4), "text/plain; charset=utf-16le", kFffd + "h"},
      {"UTF-8 BOM beats the header", "\xEF\xBB\xBF" "caf\xC3\xA9", "text/plain; charset=latin1", "caf\xC3\xA9"},
      {"UTF-16LE BOM beats the header", std::string("\xFF\xFEh\0i\0", 6), "text/plain; charset=utf-8", "hi"},
      {"UTF-16BE BOM beats the header", std::string("\xFE\xFF\0h\0i", 6), "text/plain; charset=latin1", "hi"},
      {"empty body", "", "text/plain; charset=utf-16le", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_body(c.body, c.content_type), c.text) << c.what;
}

TEST(CharsetTest, StrictUtf8Validation) {
  EXPECT_TRUE(text::is_valid_utf8(""));
  EXPECT_TRUE(text::is_valid_utf8("caf\xC3\xA9 \xF0\x9F\x98\x80"));
  // Each string here must be rejected, while the empty string counts as valid.
  for (const char* bad : {"\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
    EXPECT_FALSE(text::is_valid_utf8(bad)) << bad;
  }
}

}  // namespace
}  // namespace ravix::remote
