#include "locale/strings_parser.h"

#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace ravix::locale {
namespace {

struct LineCase {
  std::string_view line;
  std::optional<std::pair<std::string_view, std::string_view>> expected;  // key, value
};

using KV = std::pair<std::string_view, std::string_view>;

// Expected captures follow what "(.*)"\s*=\s*"(.*)" gives with greedy groups
// and leftmost-first matching.
const LineCase kLines[] = {
    {R"("meter.format" = "m";)", KV{"meter.format", "m"}},
    {R"("a"="b")", KV{"a", "b"}},
    {"\"a\" \t=\t \"b\";", KV{"a", "b"}},
    {"\"a\"\v=\f\"b\"", KV{"a", "b"}},
    // Text before the key and after the value is not part of the entry.
    {R"(x "a" = "b"; /* trailing comment */)", KV{"a", "b"}},
    // A quote in a trailing comment extends the value up to that quote.
    {R"("a" = "b"; /* say "hi" */)", KV{"a", R"(b"; /* say "hi)"}},
    // The key runs to the last separator that still leaves a later quote.
    {R"("a" = "b" = "c")", KV{R"(a" = "b)", "c"}},
    {R"("a" = "b" = ")", KV{"a", R"(b" = )"}},
    {R"("a" = "")", KV{"a", ""}},
    {R"("" = "v")", KV{"", "v"}},
    {R"("k" = "a\n%%%@\")", KV{"k", R"(a\n%%%@\)"}},
    {"\"a\rb\" = \"c\"", KV{"a\rb", "c"}},
    // A lone carriage return does not end the line.
    {"\"a\" = \"b\"\r\"c\" = \"d\"", KV{"a\" = \"b\"\r\"c", "d"}},
    // Unicode white space around the equals sign: no-break space, ideographic
    // space, next line; the zero-width space is not white space.
    {"\"a\"\u00A0=\u3000\"b\"", KV{"a", "b"}},
    {"\"a\"\u0085=\"b\"", KV{"a", "b"}},
    {"\"a\"\u200B=\"b\"", std::nullopt},
    {"\"ключ\" = \"значение\"", KV{"ключ", "значение"}},
    {R"(/* "x" = "y" */)", KV{"x", "y"}},
    {R"("description" = "first line of a value on three lines)", std::nullopt},
    {R"("a" = b)", std::nullopt},
    {R"(a = "b")", std::nullopt},
    {R"("a" "b")", std::nullopt},
    {R"("a" := "b")", std::nullopt},
    {R"("a = "b)", std::nullopt},
    {R"(""")", std::nullopt},
    {"", std::nullopt},
    {"/* a comment */", std::nullopt},
};

TEST(StringsParser, MatchesEntryLines) {
  for (const LineCase& c : kLines) {
    std::optional<EntryMatch> m = match_entry(c.line);
    ASSERT_EQ(m.has_value(), c.expected.has_value()) << c.line;
    if (!m) continue;
    EXPECT_EQ(m->key, c.expected->first) << c.line;
    EXPECT_EQ(m->value, c.expected->second) << c.line;
  }
}

TEST(StringsParser, StaysLinearOnLinesFullOfQuotes) {
  // Each candidate separator only looks at the white space behind it; a
  // quadratic search would take minutes here.
  std::string line(200000, '"');
  line += "\" = \"v\"";
  std::optional<EntryMatch> m = match_entry(line);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->key.size(), 199999u);  // all quotes but the first
  EXPECT_EQ(m->value, "v");

  std::string spaced;
  for (int i = 0; i < 50000; ++i) spaced += "\"   ";
  EXPECT_FALSE(match_entry(spaced));
}

TEST(StringsParser, ReadsEntriesLineByLine) {
  StringsParser p;
  p.parse(
      "/*\n"
      "  block comment \"with\" quotes\n"
      "*/\n"
      "\n"
      "\"a\" = \"1\";\n"
      "\"b\" = \"first line\n"
      "second line\";\n"
      "\"a\" = \"2\";\n"
      "\"last\" = \"no line feed\"");
  EXPECT_EQ(p.size(), 2u);
  ASSERT_NE(p.get("a"), std::nullopt);
  EXPECT_EQ(*p.get("a"), "2");  // the later entry wins
  EXPECT_EQ(p.get("b"), std::nullopt);
  ASSERT_NE(p.get("last"), std::nullopt);
  EXPECT_EQ(*p.get("last"), "no line feed");
  EXPECT_EQ(p.get("A"), std::nullopt);  // keys are case-sensitive
}

TEST(StringsParser, WindowsAndUnixLineEndsGiveTheSameEntries) {
  const std::string_view unix_text = "/* c */\n\"a\" = \"x, y\";\n\n\"b\" = \"\";\n\"c\"=\"z\"";
  std::string windows_text;
  for (char c : unix_text) {
    if (c == '\n') windows_text += '\r';
    windows_text += c;
  }
  StringsParser unix_parser, windows_parser;
  unix_parser.parse(unix_text);
  windows_parser.parse(windows_text);
  EXPECT_EQ(unix_parser.size(), 3u);
  EXPECT_EQ(unix_parser.entries(), windows_parser.entries());
}

TEST(StringsParser, KeepsCarriageReturnsThatEndNoLine) {
  // A carriage return that does not end a line is ordinary text.
  StringsParser p;
  p.parse("\"a\" = \"x\r\"\r\n\"b\r\" = \"y\"\r\r\n");
  ASSERT_NE(p.get("a"), std::nullopt);
  EXPECT_EQ(*p.get("a"), "x\r");
  ASSERT_NE(p.get("b\r"), std::nullopt);
  EXPECT_EQ(*p.get("b\r"), "y");
}

}  // namespace
}  // namespace ravix::locale
