/*
 * Tests PhraseDetector's matching of registered phrases in a line, and the to_lower folding it
 * relies on. The detect helper reduces each match to a Found triple, so whole result lists compare
 * with ==. The cases cover the order of findings (longest windows first, shorter phrases in the
 * gaps left), folding applied only to the searched text, first registration winning, add
 * normalising a phrase while insert keeps it as given, offsets of sub-ranges, and the bytes
 * reported by line_needs. reference_detect restates the algorithm as a brute force over every
 * window size. A seeded random test requires the detector to agree with it on both short and long
 * lines.
 */
#include "text/case_fold.h"
#include "text/phrase_detector.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ravix::text {
namespace {

// (value, matched text, start) of each finding, in order.
struct Found {
  std::string value;
  std::string text;
  // A byte offset into the whole line, even when only a sub-range was searched.
  size_t start;
  bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Found& f) {
  return os << "{" << f.value << ", '" << f.text << "' @" << f.start << "}";
}

// Value and matched text are copied out of the match's views, so a Found depends on neither the
// detector nor the line.
std::vector<Found> detect(const PhraseDetector& d, const std::string& line) {
  std::vector<Found> out;
  for (const PhraseMatch& m : d.detect(Substr{line, 0, line.size()}))
    out.push_back({std::string(m.value), std::string(m.substr.as_str()), m.substr.start});
  return out;
}

struct DetectCase {
  std::string line;
  std::vector<Found> found;
};

TEST(PhraseDetector, LongerPhrasesFirstThenShorterOnesInTheGaps) {
  // The argument turns case folding on; the folding and exact detectors below differ only in it.
  PhraseDetector d(true);
  d.add("km", "kilo meter");
  d.add("m", "meter");
  d.add("nmi", "nautical miles");
  d.add("kmu", "km");
  d.add("pofw", "of what is");
  d.add("of", "of");
  d.add("is", "is");
  // In "meter kilo meter", the two-word phrase at 6 is found before "meter" at 0, so findings come
  // in window-size order, not in order of position.
  const std::vector<DetectCase> cases = {
      {"kilo meter", {{"km", "kilo meter", 0}}},
      {"meter kilo meter", {{"km", "kilo meter", 6}, {"m", "meter", 0}}},
      {"kilo meter meter", {{"km", "kilo meter", 0}, {"m", "meter", 11}}},
      {"km in nautical miles", {{"nmi", "nautical miles", 6}, {"kmu", "km", 0}}},
      {"20 of what is 5", {{"pofw", "of what is", 3}}},
      {"x of y is z", {{"of", "of", 2}, {"is", "is", 7}}},
      {"  kilo   meter ", {{"km", "kilo   meter", 2}}},  // matched text spans the original spaces
      {"kilometer", {}},
      {"", {}},
  };
  for (const DetectCase& c : cases) EXPECT_EQ(detect(d, c.line), c.found) << "line: " << c.line;
}

TEST(PhraseDetector, CaseFoldingAppliesToTheSearchedTextOnly) {
  PhraseDetector folding(true), exact(false);
  for (PhraseDetector* d : {&folding, &exact}) {
    d->add("usd_lower", "dollar");
    d->add("USD", "USD");
    d->add("h", "\u03CE\u03C1\u03B1\u03C2");  // Greek "hours", ending in a final sigma
  }
  // The text is lowered only after an exact lookup fails, and entries are never lowered. So "usd"
  // cannot reach the upper-case "USD" entry, while the Greek capitals lower to the entry's form
  // ending in a final sigma.
  const std::vector<std::pair<std::string, std::vector<std::string>>> folding_cases = {
      {"DOLLAR", {"usd_lower"}},
      {"Dollar", {"usd_lower"}},
      {"USD", {"USD"}},
      {"usd", {}},  // only an upper-case entry: lower-casing the text cannot reach it
      {"Usd", {}},
      {"\u038F\u03A1\u0391\u03A3", {"h"}},
  };
  for (const auto& [line, values] : folding_cases) {
    std::vector<std::string> got;
    for (const Found& f : detect(folding, line)) got.push_back(f.value);
    EXPECT_EQ(got, values) << "line: " << line;
  }
  // Without folding, only an exact spelling matches.
  EXPECT_TRUE(detect(exact, "DOLLAR").empty());
  EXPECT_TRUE(detect(exact, "usd").empty());
  EXPECT_EQ(detect(exact, "dollar").size(), 1u);
}

TEST(PhraseDetector, FirstRegistrationWinsAndAddNormalises) {
  PhraseDetector d(true);
  d.add("first", "foot");
  // A second add or an insert of an existing phrase is ignored, so "5 foot" still yields "first".
  d.add("second", "foot");
  d.insert("third", "foot");
  // add stores the phrase trimmed and respaced, so "km / h" is contained. Insert keeps "km/s" as
  // given, and a normalised line can never look it up.
  d.add("kmh", "  km/h ");
  d.add("sqm", "sq   m");
  d.insert("raw_nmi", "nautical mile");
  d.insert("unreachable", "km/s");
  d.insert("unreachable2", "m2");
  // Six distinct phrases remain: foot, km/h, sq m, nautical mile, km/s and m2.
  EXPECT_EQ(d.size(), 6u);
  EXPECT_TRUE(d.contains("km / h"));
  EXPECT_TRUE(d.contains("km/s"));
  const std::vector<DetectCase> cases = {
      {"5 foot", {{"first", "foot", 2}}},
      {"5 km/h", {{"kmh", "km/h", 2}}},
      {"5 km / h", {{"kmh", "km / h", 2}}},
      {"sq m", {{"sqm", "sq m", 0}}},
      {"3 nautical mile", {{"raw_nmi", "nautical mile", 2}}},
      {"1 km/s", {}},  // inserted unchanged, but the text is always looked up normalised
      {"1 m2", {}},
  };
  for (const DetectCase& c : cases) EXPECT_EQ(detect(d, c.line), c.found) << "line: " << c.line;
}

TEST(PhraseDetector, EmptyTableAndSubRanges) {
  PhraseDetector empty(true);
  const std::string line = "5 km in m";
  EXPECT_TRUE(empty.detect(Substr{line, 0, line.size()}).empty());

  PhraseDetector d(false);
  d.add("km", "km");
  d.add("m", "m");
  // The range "km in" leaves out the final "m" at offset 8. The match's start counts from the
  // whole line, and its view points into line's own buffer.
  auto found = d.detect(Substr{line, 2, 5});  // "km in"
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].value, "km");
  EXPECT_EQ(found[0].substr.start, 2u);
  EXPECT_EQ(found[0].substr.text.data(), line.data());
}

// The detection algorithm without shortcuts: every window size from the token
// count down, a fresh joined and lower-cased string per window.
std::vector<Found> reference_detect(const std::unordered_map<std::string, std::string>& table, bool fold,
                                    const std::string& line) {
  std::vector<Found> out;
  // The early return gives an empty table no findings.
  if (table.empty()) return out;
  StrRanger ranger;
  const std::vector<Substr> tokens = ranger.tokenize(Substr{line, 0, line.size()});
  const size_t n = tokens.size();
  std::vector<bool> taken(n, false);
  // k runs from the token count down to 1, so with no tokens no window is tried.
  for (size_t k = n; k >= 1; --k) {
    for (size_t i = 0; i + k <= n;) {
      bool clash = false;
      // A window that overlaps any earlier finding is passed over by one token.
      for (size_t t = i; t < i + k; ++t) clash = clash || taken[t];
      if (clash) {
        ++i;
        continue;
      }
      std::string joined;
      // Tokens are joined by single spaces whatever spacing the line had, matching how phrases are
      // stored.
      for (size_t t = i; t < i + k; ++t) joined += (t > i ? " " : "") + std::string(tokens[t].as_str());
      auto it = table.find(joined);
      // The exact text is looked up first, then its lower-case form when folding.
      if (it == table.end() && fold) it = table.find(to_lower(joined));
      if (it == table.end()) {
        ++i;
        continue;
      }
      const size_t start = tokens[i].start;
      // The matched text runs from the first token's start to the last token's end, original
      // spacing included.
      out.push_back({it->second, line.substr(start, tokens[i + k - 1].end() - start), start});
      for (size_t t = i; t < i + k; ++t) taken[t] = true;
      // A match consumes its tokens, so windows of the same size never overlap.
      i += k;
    }
  }
  return out;
}

TEST(PhraseDetector, AgreesWithThePlainAlgorithmOnRandomLines) {
  const std::vector<std::string> words = {"kilo", "meter", "Meter", "per", "hour", "km", "/", "h",
                                          "of",   "what",  "is",    "5",   "x",    "\u03A3\u039F\u03A3"};
  const std::vector<std::pair<std::string, std::string>> phrases = {
      {"kilo meter", "km"},  {"meter", "m"},      {"meter per hour", "mph"}, {"km / h", "kmh"},
      {"of what is", "pofw"}, {"of", "of"},       {"is", "is"},              {"h", "hour"},
      {"per", "per"},         {"\u03C3\u03BF\u03C2", "greek"}, {"/ h", "slash_h"}, {"5 x", "five_x"}};
  // A fixed seed makes every run see the same 800 lines.
  std::mt19937 rng(7);
  for (bool fold : {false, true}) {
    PhraseDetector d(fold);
    std::unordered_map<std::string, std::string> table;
    for (const auto& [phrase, value] : phrases) {
      d.add(value, phrase);
      table.emplace(phrase, value);
    }
    for (int round = 0; round < 400; ++round) {
      std::string line;
      // Up to a hundred words: lines of more than 64 tokens take the
      // detector's token-by-token path, shorter ones its tokens by first byte.
      const size_t count = rng() % 100;
      // One word in three is glued to the next, so both detectors' tokenizing of joined words is
      // compared too.
      for (size_t w = 0; w < count; ++w) line += words[rng() % words.size()] + (rng() % 3 ? " " : "");
      ASSERT_EQ(detect(d, line), reference_detect(table, fold, line)) << "line: " << line << " fold " << fold;
    }
  }
}

TEST(PhraseDetector, FindsEveryPhraseOfALongLine) {
  PhraseDetector d(true);
  d.add("nmi", "nautical miles");
  d.add("km", "km");
  std::string line;
  const size_t repeats = 4000;  // about 64 KiB
  for (size_t i = 0; i < repeats; ++i) line += "5 KM in Nautical Miles ";
  auto found = d.detect(Substr{line, 0, line.size()});
  // Each repeat yields one "nautical miles" and one "km".
  ASSERT_EQ(found.size(), 2 * repeats);
  // All two-word phrases first, then every km in the gaps between them.
  EXPECT_EQ(found[repeats - 1].value, "nmi");
  // The last "Nautical Miles" ends just before the line's trailing space.
  EXPECT_EQ(found[repeats - 1].substr.end(), line.size() - 1);
  EXPECT_EQ(found.back().value, "km");
}

// A line that finds a phrase holds one of the bytes the detector says a
// line needs: the combiner passes over a line that holds none of them.
TEST(PhraseDetector, ALineWithAPhraseHoldsABytePhrasesNeed) {
  for (const bool fold : {false, true}) {
    PhraseDetector d(fold);
    for (const char* w : {"hex", "kg", "sq ft", "+", "\u00e9t\u00e9", "i\u0307x", "ko"}) d.add(w, w);
    const ByteBits needs = d.line_needs();
    ASSERT_FALSE(needs.empty());
    EXPECT_FALSE(needs.has('2'));
    // With folding, an upper-case H can lower into "hex", so it belongs to the needed bytes only
    // then.
    EXPECT_EQ(needs.has('H'), fold);
    for (const std::string line : {"255 in hex", "255 IN HEX", "1 KG", "5 \u212Ag", "3 sq ft", "2 + 3", "\u00c9T\u00c9",
                                   "\u0130X", "12 34", "", "   "}) {
      const bool found = !d.detect(Substr{line, 0, line.size()}).empty();
      if (found) {
        // The check is one-sided: a line that finds nothing is allowed to hold needed bytes.
        EXPECT_TRUE(ByteBits::of(line).meets(needs)) << line << " fold " << fold;
      }
    }
    EXPECT_EQ(!d.detect(Substr{std::string_view("255 IN HEX"), 0, 10}).empty(), fold);
  }
  PhraseDetector with_empty(true);
  // An empty phrase needs no byte at all, and the test expects the set to come back empty.
  with_empty.add("", "");
  EXPECT_TRUE(with_empty.line_needs().empty());
}

TEST(ToLower, MapsUnicodeLettersAndKeepsBadBytes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ABC xyz 123", "abc xyz 123"},
      {"\u00C0\u00C9\u00CE\u00D5\u00DC\u00DE", "\u00E0\u00E9\u00EE\u00F5\u00FC\u00FE"},  // Latin-1
      {"\u00DF\u00D7", "\u00DF\u00D7"},                                                   // sharp s, sign
      {"\u0141\u015A\u017B\u0178", "\u0142\u015B\u017C\u00FF"},                           // Latin Extended-A
      {"\u01C4\u01C5\u0187\u0218", "\u01C6\u01C6\u0188\u0219"},                           // Latin Extended-B
      {"\u1E9E\u1EA0", "\u00DF\u1EA1"},                                                   // Latin Extended Additional
      {"\u0391\u0392\u0393\u0386\u038F", "\u03B1\u03B2\u03B3\u03AC\u03CE"},               // Greek
      {"\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2"},                           // final sigma
      {"\u03A3\u0391", "\u03C3\u03B1"},                                                   // sigma that starts a word
      {"\u03A3", "\u03C3"},                                                               // alone
      {"\u0391\u03A3 \u0391", "\u03B1\u03C2 \u03B1"},
      {"\u041C\u041E\u0421\u041A\u0412\u0410 \u0401", "\u043C\u043E\u0441\u043A\u0432\u0430 \u0451"},  // Cyrillic
      {"\u0531\u10A0\uFF21", "\u0561\u2D00\uFF41"},  // Armenian, Georgian, fullwidth
      {"\U00010400", "\U00010428"},                  // Deseret, four bytes
      {"\u0130", "i\u0307"},                         // dotted capital I
      {"\xFF" "A\xC3", "\xFF" "a\xC3"},              // stray and truncated bytes
      {"\xC0\xAF" "B", "\xC0\xAF" "b"},              // overlong encoding stays as it is
      {"\xED\xA0\x80" "C", "\xED\xA0\x80" "c"},      // encoded surrogate
      {"", ""},
  };
  // Invalid or overlong UTF-8 sequences pass through byte for byte, while the ASCII letters around
  // them are still lowered.
  for (const auto& [in, out] : cases) EXPECT_EQ(to_lower(in), out) << "input: " << in;
}

}  // namespace
}  // namespace ravix::text
