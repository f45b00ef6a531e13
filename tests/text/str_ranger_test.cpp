#include "text/str_ranger.h"

#include "text/ascii.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace ravix::text {
namespace {

using Spans = std::vector<std::pair<size_t, size_t>>;  // (start, len)

Spans spans_of(const std::vector<Substr>& pieces) {
  Spans out;
  for (const Substr& s : pieces) out.emplace_back(s.start, s.len);
  return out;
}

struct TokenCase {
  std::string line;
  std::vector<std::string> tokens;
};

TEST(StrRanger, CutsWordsThenPunctuationThenDigits) {
  const std::vector<TokenCase> cases = {
      {"5 km in miles", {"5", "km", "in", "miles"}},
      {"12km", {"12", "km"}},
      {"$30", {"$", "30"}},
      {"x=3", {"x", "=", "3"}},
      {"(2+3)*4", {"(", "2", "+", "3", ")", "*", "4"}},
      {"3.5", {"3", ".", "5"}},
      {"1,000", {"1", ",", "000"}},
      {"3 km, 5 km", {"3", "km", ",", "5", "km"}},  // a comma ends a word
      {"km/h", {"km", "/", "h"}},
      {"m2", {"m", "2"}},
      {"a1b22c", {"a", "1", "b", "22", "c"}},
      {"**", {"*", "*"}},
      {"+-", {"+", "-"}},
      {"5!^2%", {"5", "!", "^", "2", "%"}},
      {"12:30", {"12", ":", "30"}},
      {"\u00B0C", {"\u00B0C"}},        // degree sign stays with its letter
      {"5\u20AC", {"5", "\u20AC"}},    // euro sign
      {"e.g.", {"e.g."}},
      {"a_b#c", {"a_b#c"}},
      {"\u0663km", {"\u0663", "km"}},  // Arabic-Indic three is a digit
      {"x\u096B\u096Ay", {"x", "\u096B\u096A", "y"}},
      {"5\u00A0km", {"5", "km"}},  // no-break space separates words
      {"5\u2003km\u3000h", {"5", "km", "h"}},
      {"  a  b\t\n", {"a", "b"}},
  };
  StrRanger ranger;
  for (const TokenCase& c : cases) {
    std::vector<std::string> got;
    for (std::string_view t : ranger.tokens(c.line)) got.emplace_back(t);
    EXPECT_EQ(got, c.tokens) << "line: " << c.line;
  }
}

TEST(StrRanger, OffsetsAreAbsoluteAndSpacesOnlyLinesStayWhole) {
  const std::vector<std::pair<std::string, Spans>> cases = {
      {"", {{0, 0}}},
      {"   ", {{0, 3}}},
      {"  5km", {{2, 1}, {3, 2}}},
      {"5 km ", {{0, 1}, {2, 2}}},
      {"\u00E9 5", {{0, 2}, {3, 1}}},  // a two-byte letter
  };
  StrRanger ranger;
  for (const auto& [line, spans] : cases) {
    EXPECT_EQ(spans_of(ranger.tokenize(Substr{line, 0, line.size()})), spans) << "line: '" << line << "'";
  }
}

TEST(StrRanger, TokenizesASubRangeOfTheLine) {
  const std::string line = "ab 12km/h cd";
  StrRanger ranger;
  EXPECT_EQ(spans_of(ranger.tokenize(Substr{line, 3, 6})), (Spans{{3, 2}, {5, 2}, {7, 1}, {8, 1}}));
  // A window of spaces inside the line is returned as it is.
  EXPECT_EQ(spans_of(ranger.tokenize(Substr{line, 2, 1})), (Spans{{2, 1}}));
}

TEST(StrRanger, StrayBytesDoNotStopTokenizing) {
  const std::string line = "5\xFFkm \xC3";
  StrRanger ranger;
  std::vector<std::string> got;
  for (std::string_view t : ranger.tokens(line)) got.emplace_back(t);
  EXPECT_EQ(got, (std::vector<std::string>{"5", "km"}));
}

// ASCII lines are cut by hand; every ASCII line and sub-range must still get
// exactly the tokens of the pattern-driven cut.
TEST(StrRanger, AsciiShortcutAgreesWithThePatterns) {
  constexpr char kAlphabet[] = "aZ_.,#09 \t\n\v\f\r\x1c\x00$=+-*/!^%():";
  const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);  // with the NUL byte
  std::mt19937 rng(20261213);
  StrRanger ranger;
  for (int round = 0; round < 3000; ++round) {
    std::string line(rng() % 24, ' ');
    for (char& c : line) c = alphabet[rng() % alphabet.size()];
    const size_t start = line.empty() ? 0 : rng() % line.size();
    const Substr range{line, start, rng() % (line.size() - start + 1)};
    ASSERT_EQ(spans_of(ranger.tokenize(range)), spans_of(ranger.tokenize_unicode(range)))
        << "line '" << line << "' from " << range.start << " length " << range.len;
  }
}

// Pieces of text beyond ASCII for the agreement tests: word characters the
// hand-written cut may take (Latin-1, Greek, Cyrillic), and characters it
// must leave to the patterns (Unicode spaces and digits, stray bytes).
const std::vector<std::string> kUnicodePieces = {
    "\u00B0", "\u00B5", "\u00E9", "\u00B2", "\u03A9", "\u0416", "\u00A0", "\u0085", "\u2003",
    "\u0663", "\uFF15", "\u20AC", "\xFF", "\xC3", "5", "k", " ", "-", "(", ".", ",",
    // Signs the hand-written cut takes beyond the two-byte range (minus,
    // dot operator, degree Celsius, one third), and a line separator it
    // leaves to the patterns.
    "\u2212", "\u22C5", "\u2103", "\u2153", "\u2028", "\xE2\x88"};

std::string random_line(std::mt19937& rng, const std::vector<std::string>& pieces) {
  std::string line;
  for (size_t n = rng() % 10; n > 0; --n) line += pieces[rng() % pieces.size()];
  return line;
}

// Lines beyond ASCII are cut by hand as long as their other characters are
// neither spaces nor digits; whichever way a line goes, its tokens are the
// pattern-driven cut's.
TEST(StrRanger, ShortcutBeyondAsciiAgreesWithThePatterns) {
  std::mt19937 rng(20261213);
  StrRanger ranger;
  for (int round = 0; round < 3000; ++round) {
    const std::string line = random_line(rng, kUnicodePieces);
    const Substr range{line, 0, line.size()};
    ASSERT_EQ(spans_of(ranger.tokenize(range)), spans_of(ranger.tokenize_unicode(range))) << "line '" << line << "'";
  }
}

// The joined form a vocabulary stores is the tokens with single spaces
// between them, whichever way it is made; text that needs the patterns is
// left to them.
TEST(StrRanger, JoinedTokensAreTheCutsTokensWithSingleSpaces) {
  StrRanger ranger;
  auto joined_cut = [&](const std::string& text) {
    std::string out;
    const std::vector<std::string_view> tokens = ranger.tokens(text);
    for (size_t i = 0; i < tokens.size(); ++i) {
      if (i > 0) out += ' ';
      out += tokens[i];
    }
    return out;
  };
  std::mt19937 rng(20261214);
  std::vector<std::string> lines = {"", "   ", "America/New_York", "Etc/GMT+5", "New York", " 5km/h ", "a  b"};
  for (int round = 0; round < 2000; ++round) lines.push_back(random_line(rng, kUnicodePieces));
  for (const std::string& line : lines) {
    std::string out = "unchanged";
    if (ranger.join_ascii(line, out)) {
      EXPECT_EQ(out, joined_cut(line)) << "line '" << line << "'";
    } else {
      EXPECT_FALSE(ascii_classes_suffice(line)) << "line '" << line << "'";
      EXPECT_EQ(out, "unchanged");
    }
  }
}

TEST(StrRanger, AsciiClassesSufficeOnlyWithoutUnicodeSpacesAndDigits) {
  EXPECT_TRUE(ascii_classes_suffice("-40 \u00B0F in \u00B0C"));
  EXPECT_TRUE(ascii_classes_suffice("5 \u00B5m \u03A9 \u0416"));
  EXPECT_TRUE(ascii_classes_suffice(""));
  EXPECT_FALSE(ascii_classes_suffice("5\u00A0km"));   // no-break space
  EXPECT_FALSE(ascii_classes_suffice("5\u2003km"));   // em space
  EXPECT_FALSE(ascii_classes_suffice("\u0663 km"));   // Arabic-Indic three
  EXPECT_FALSE(ascii_classes_suffice("5 \u20AC"));    // beyond the checked range
  EXPECT_FALSE(ascii_classes_suffice("5\xFFkm"));     // stray byte
  EXPECT_FALSE(ascii_classes_suffice("km\xC3"));      // cut sequence
  // Past a run of eight plain bytes, which is passed over whole.
  EXPECT_TRUE(ascii_classes_suffice("12345678 km in \u00B0C"));
  EXPECT_FALSE(ascii_classes_suffice("1234567890\u00A0km"));
  EXPECT_FALSE(ascii_classes_suffice("abcdefgh ijklmno\xC3"));
  EXPECT_FALSE(ascii_classes_suffice("abcdefg\u2003"));
}

struct FindCase {
  std::string pattern;
  std::string text;
  Spans matches;
};

TEST(Regex, FindAllAdvancesOverEmptyMatchesAndWholeCharacters) {
  const std::vector<FindCase> cases = {
      {"\\d+", "a1bb22", {{1, 1}, {4, 2}}},
      {"\\d+", "", {}},
      {"a*", "baac", {{0, 0}, {1, 2}, {3, 0}, {4, 0}}},
      {"x*", "\u00E9\u20AC", {{0, 0}, {2, 0}, {5, 0}}},  // never inside a character
      {"", "ab", {{0, 0}, {1, 0}, {2, 0}}},
      {"(?x) \\d+ \\s* [a-z]+", "5 km, 3m", {{0, 4}, {6, 2}}},  // free-spacing mode
      {"\\w+", "gr\u00FC\u00DF 1", {{0, 6}, {7, 1}}},           // Unicode word characters
      {"aa|a", "aaa", {{0, 2}, {2, 1}}},                        // leftmost-first
  };
  for (const FindCase& c : cases) {
    Regex re(c.pattern);
    Spans got;
    for (const Regex::Match& m : re.find_all(c.text)) got.emplace_back(m.start, m.len);
    EXPECT_EQ(got, c.matches) << "pattern " << c.pattern << " on '" << c.text << "'";
  }
}

TEST(Regex, ReportsCaptureGroupsAndUnsetOnes) {
  Regex re("(\\d+)(x)?");
  auto found = re.find_all("12 3x");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].groups, (Spans{{0, 2}, {std::string_view::npos, 0}}));
  EXPECT_EQ(found[1].groups, (Spans{{3, 1}, {4, 1}}));
}

TEST(Regex, FindAllOnASubstrGivesLineOffsets) {
  const std::string line = "7 then 42 and 5";
  Regex digits("\\d+");
  EXPECT_EQ(spans_of(find_all(Substr{line, 2, 10}, digits)), (Spans{{7, 2}}));
}

TEST(FillGaps, CutsTheWindowAroundTheMatches) {
  const std::string line = "xab+cd-";
  const Substr window{line, 1, 6};  // "ab+cd-"
  auto at = [&](size_t start, size_t len) { return Substr{line, start, len}; };
  const std::vector<std::pair<std::vector<Substr>, Spans>> cases = {
      {{}, {}},
      {{at(3, 1)}, {{1, 2}, {3, 1}, {4, 3}}},
      {{at(3, 1), at(6, 1)}, {{1, 2}, {3, 1}, {4, 2}, {6, 1}}},  // nothing after the last match
      {{at(1, 2)}, {{1, 2}, {3, 4}}},                            // nothing before the first
      {{at(1, 6)}, {{1, 6}}},
  };
  for (const auto& [matches, expected] : cases) EXPECT_EQ(spans_of(fill_gaps(matches, window)), expected);
}

}  // namespace
}  // namespace ravix::text
