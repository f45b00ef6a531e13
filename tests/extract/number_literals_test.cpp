#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "extract/combiner.h"
#include "extract/number_extractor.h"
#include "extract/op_extractor.h"
#include "extract/radix_extractor.h"
#include "extract/regex_extractor.h"
#include "extract/repr_extractor.h"
#include "extract/sci_number_extractor.h"
#include "extract/superscript_extractor.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "stages/representation_stage.h"

namespace ravix::extract {
namespace {

using model::Element;
using model::ElementList;

// One finding as "text=number/repr/priority", or "text=repr" for a
// representation word, so a table row shows the whole element.
std::string describe(const Element& e) {
  std::string out = std::string(e.attr_text.range().as_str()) + "=";
  if (e.value.is_error()) return out + "error/" + std::to_string(e.priority);
  if (auto n = e.value.number()) out += n->to_string() + "/";
  out += std::to_string(static_cast<int>(e.value.repr()));
  if (e.priority) out += "/" + std::to_string(e.priority);
  return out;
}

std::string run(const pipeline::Evaluator& ex, const std::string& line) {
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx(none);
  std::optional<ElementList> found = ex.eval(ElementList({Element::from_text(line)}), ctx);
  if (!found) return "<nothing>";
  std::string out;
  for (const Element& e : *found) {
    if (!out.empty()) out += " ";
    out += describe(e);
    // The sub-range covers exactly the match.
    EXPECT_EQ(e.attr_text.attrs().size(), 1u) << line;
    EXPECT_EQ(e.attr_text.attrs()[0].start, e.attr_text.range().start) << line;
    EXPECT_EQ(e.attr_text.attrs()[0].len, e.attr_text.range().len) << line;
  }
  return out;
}

struct Case {
  const char* line;
  const char* found;
};

TEST(NumberLiteralTest, Decimal) {
  NumberExtractor ex;
  const Case cases[] = {
      {"1,234,567.89", "1,234,567.89=1234567.89/0"},
      // A comma or space groups only before exactly three digits.
      {"1, 2, 3", "1=1/0 2=2/0 3=3/0"},
      {"1.234,5", "1.234=1.234/0 5=5/0"},
      {"1,234.5 12,345,678", "1,234.5=1234.5/0 12,345,678=12345678/0"},
      {"1071, 462", "1071=1071/0 462=462/0"},
      {"1071,462", "1071=1071/0 462=462/0"},
      {"1,2345", "1=1/0 2345=2345/0"},
      {"1,234,5678", "1,234=1234/0 5678=5678/0"},
      {"1\n000", "1=1/0 000=0/0"},
      {"log10 100", "10=10/0 100=100/0"},
      {"5 6", "5=5/0 6=6/0"},
      {"1 000 000 km", "1 000 000=1000000/0"},
      // Digits that do not read as one number are an error, not ignored.
      {"12.5.3", "12.5.3=error/0"},
      {"5 km.", "5=5/0"},  // a point alone is punctuation
      {".25 and 3.", ".25=0.25/0 3.=3/0"},
      {"2.50", "2.50=2.50/0"},
      // "_" groups digits only between two of them.
      {"123_456_789 1_000.5", "123_456_789=123456789/0 1_000.5=1000.5/0"},
      {"5_ _5 5__5", "5=5/0 5=5/0 5=5/0 5=5/0"},
      {"abc", ""},
      // Trailing white space is never part of a match.
      {"5  + 6 ", "5=5/0 6=6/0"},
      // Non-ASCII digits match the pattern but do not parse: an error.
      {"\xd9\xa3", "\xd9\xa3=error/0"},
      {"99999999999999999999999999999", "99999999999999999999999999999=1e29/0"},  // 28 digits kept
      {"0.12345678901234567890123456789", "0.12345678901234567890123456789=0.1234567890123456789012345679/0"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(ex, c.line), c.found) << c.line;
}

// ASCII lines are searched by hand; the search must find exactly what the
// pattern finds.
TEST(NumberLiteralTest, AsciiSearchAgreesWithThePattern) {
  constexpr char kAlphabet[] = "09.,,  \t\n\v\f\r\x1c\x00ae-+";
  // Mostly digits and marks, so that groups of three and the letters before
  // them (log10 100) come up often.
  constexpr char kGrouping[] = "0123456789999,,  .\t\nx_Z";
  const std::string alphabets[] = {std::string(kAlphabet, sizeof kAlphabet - 1),  // with the NUL byte
                                   std::string(kGrouping, sizeof kGrouping - 1)};
  std::mt19937 rng(20261213);
  for (int round = 0; round < 6000; ++round) {
    const std::string& alphabet = alphabets[round % 2];
    std::string line(rng() % 24, ' ');
    for (char& c : line) c = alphabet[rng() % alphabet.size()];
    std::vector<std::pair<size_t, size_t>> by_hand, by_pattern;
    find_numbers_ascii(line, by_hand);
    for (const text::Regex::Match& m : number_pattern().find_all(line)) by_pattern.emplace_back(m.start, m.len);
    ASSERT_EQ(by_hand, by_pattern) << "line '" << line << "'";
  }
}

// Lines beyond ASCII go to the hand-written search too when their other
// characters are neither spaces nor digits (°, µ, é); the extractor must
// find on any line what the pattern finds.
TEST(NumberLiteralTest, SearchBeyondAsciiAgreesWithThePattern) {
  const std::vector<std::string> pieces = {"\u00B0", "\u00B5", "\u00E9", "\u00A0", "\u2003", "\u0663",
                                           "\xFF",   "0",      "9",      ",",      " ",      "k"};
  std::mt19937 rng(20261213);
  NumberExtractor ex;
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    for (size_t n = rng() % 10; n > 0; --n) line += pieces[rng() % pieces.size()];
    model::ElementList list;
    list.push(model::Element::from_text(line));
    pipeline::EvalContext ctx(ex);
    std::optional<model::ElementList> found = ex.eval(list, ctx);
    std::vector<std::pair<size_t, size_t>> by_extractor, by_pattern;
    if (found)
      for (const model::Element& e : *found) by_extractor.emplace_back(e.attr_text.range().start, e.attr_text.range().len);
    // Without points every match holds digits and gives an element: a
    // number, or an error for digits beyond ASCII.
    for (const text::Regex::Match& m : number_pattern().find_all(line)) by_pattern.emplace_back(m.start, m.len);
    ASSERT_EQ(by_extractor, by_pattern) << "line '" << line << "'";
  }
}

// The date and time screens pass every line their patterns can match in:
// a '-' after four digits and before two, a ':' between two and two.
TEST(NumberLiteralTest, DateAndTimeScreensNeverHideAMatch) {
  const text::Regex date("\\d{4}-\\d{2}-\\d{2}");
  const text::Regex time("\\d{2}:\\d{2}");
  const std::vector<std::string> pieces = {"0", "1", "9", "-", ":", " ", "x", "\u0663", "\u00B0"};
  std::mt19937 rng(20261213);
  for (int round = 0; round < 5000; ++round) {
    std::string line;
    for (size_t n = rng() % 16; n > 0; --n) line += pieces[rng() % pieces.size()];
    if (!date.find_all(line).empty()) {
      ASSERT_TRUE(holds_digits_around(line, '-', 4, 2)) << line;
    }
    if (!time.find_all(line).empty()) {
      ASSERT_TRUE(holds_digits_around(line, ':', 2, 2)) << line;
    }
  }
  EXPECT_FALSE(holds_digits_around("8 - 3 - 2", '-', 4, 2));
  EXPECT_FALSE(holds_digits_around("-40 \u00B0F", '-', 4, 2));
  EXPECT_FALSE(holds_digits_around("1:30", ':', 2, 2));
  EXPECT_TRUE(holds_digits_around("2024-03-15 14:30", ':', 2, 2));
  EXPECT_TRUE(holds_digits_around("\u0662\u0660\u0662\u0664-\u0660\u0663", '-', 4, 2));  // digits beyond ASCII
}

TEST(NumberLiteralTest, Scientific) {
  SciNumberExtractor ex;
  const Case cases[] = {
      {"2.5e3", "2.5e3=2500/1/21"},
      {"1E-2", "1E-2=0.01/1/21"},
      {"1_000e+1", "1_000e+1=10000/1/21"},
      // Past the fixed form the number is rounded to 28 digits; past the
      // exponent range it is an error, not its pieces.
      {"1e-29", "1e-29=1e-29/1/21"},
      {"1e29", "1e29=1e29/1/21"},
      {"1e10001", "1e10001=error/21"},
      {"1, 2e3", "2e3=2000/1/21"},
      {"0x1e5 x2e3", ""},
      {"12", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(run(ex, c.line), c.found) << c.line;
}

TEST(NumberLiteralTest, Prefixed) {
  RadixExtractor ex;
  const Case cases[] = {
      {"0xff", "0xff=255/3/21"},
      {"0XFF + 0x10", "0XFF=255/3/21 0x10=16/3/21"},
      {"0x8000000000000000", "0x8000000000000000=9223372036854775808/3/21"},
      {"0xffffffffffffffffffffffff", "0xffffffffffffffffffffffff=79228162514264337593543950335/3/21"},
      {"0x1000000000000000000000000", "0x1000000000000000000000000=error/21"},
      {"0b1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
       "0b1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000=error/21"},
      {"0x000001", "0x000001=1/3/21"},
      // Either case of every prefix letter.
      {"0o17 0O17", "0o17=15/4/21 0O17=15/4/21"},
      {"0b101 0B101", "0b101=5/2/21 0B101=5/2/21"},
      // "_" between digits groups them; elsewhere it ends the literal.
      {"0x0000_00ff 0b1111_0000 0o1_7", "0x0000_00ff=255/3/21 0b1111_0000=240/2/21 0o1_7=15/4/21"},
      {"0xff_ 0x_ff", "0xff=255/3/21"},
      // Not after a letter, "_" or "."; after digits the "x" is multiplication.
      {"10x1f 20x5", ""},
      {"a0x5 _0x5 .0x5 a0b1", ""},
      {"(0x5)", "0x5=5/3/21"},
      // An octal or binary prefix glued to digits is no other number.
      {"10o7 10b1 100b1", "10o7=error/21 10b1=error/21 100b1=error/21"},
      {"0o8 0b2", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(run(ex, c.line), c.found) << c.line;
}

// The radix literals are found by hand on every line; the scanner must find
// exactly what its pattern finds.
TEST(NumberLiteralTest, RadixScanAgreesWithThePattern) {
  const std::vector<std::string> pieces = {"0", "0", "0", "1", "7", "8", "f", "F", "x", "X", "o", "O",
                                           "b", "B", "_", ".", " ", "a", "\u00E9", "\u0663"};
  std::mt19937 rng(20261213);
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    for (size_t n = rng() % 14; n > 0; --n) line += pieces[rng() % pieces.size()];
    std::vector<std::pair<size_t, size_t>> by_hand, by_pattern;
    find_radix_literals(line, by_hand);
    for (const text::Regex::Match& m : radix_pattern().find_all(line)) by_pattern.emplace_back(m.start, m.len);
    ASSERT_EQ(by_hand, by_pattern) << "line '" << line << "'";
  }
}

// Scientific literals are found by hand on lines whose digits are ASCII's;
// the search must find exactly what its pattern finds.
TEST(NumberLiteralTest, ScientificSearchAgreesWithThePattern) {
  const std::vector<std::string> pieces = {"2.5e3", "1", "25", "_", ".", "e", "E", "+", "-",
                                           "3",     "x", " ", "e-", "0x", "\u00E9"};
  std::mt19937 rng(20261214);
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    for (size_t n = rng() % 12; n > 0; --n) line += pieces[rng() % pieces.size()];
    std::vector<std::pair<size_t, size_t>> by_hand, by_pattern;
    find_scientific_ascii(line, by_hand);
    for (const text::Regex::Match& m : scientific_pattern().find_all(line)) by_pattern.emplace_back(m.start, m.len);
    ASSERT_EQ(by_hand, by_pattern) << "line '" << line << "'";
  }
}

// Superscript runs become power operators; the screen before the search
// passes every line in which the pattern finds one.
TEST(NumberLiteralTest, SuperscriptPowers) {
  SuperscriptExtractor ex;
  const std::vector<std::string> pieces = {"\u00B2", "\u00B3", "\u00B9", "\u2070", "\u2075", "\u2079", "\u207B",
                                           "\u207A", "\u00B0", "\u00B5", "\u20AC", "2", " ", "k"};
  std::mt19937 rng(20261213);
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    for (size_t n = rng() % 8; n > 0; --n) line += pieces[rng() % pieces.size()];
    pipeline::EvalContext ctx(ex);
    std::optional<model::ElementList> found = ex.eval(model::ElementList({model::Element::from_text(line)}), ctx);
    ASSERT_TRUE(found);
    std::vector<std::string> by_extractor, by_pattern;
    for (const model::Element& e : *found) {
      EXPECT_EQ(e.value.op(), op::Op::Superscript) << line;
      by_extractor.emplace_back(e.attr_text.range().as_str());
    }
    for (const text::Regex::Match& m : superscript_pattern().find_all(line)) by_pattern.push_back(line.substr(m.start, m.len));
    ASSERT_EQ(by_extractor, by_pattern) << line;
  }
  EXPECT_EQ(run(ex, "200\u00B2 + 10\u207B\u00B3"), "\u00B2=0 \u207B\u00B3=0");
}

TEST(NumberLiteralTest, EmptyListGivesNothing) {
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx(none);
  locale::Localizer loc(std::nullopt);
  NumberExtractor num;
  SciNumberExtractor sci;
  RadixExtractor radix;
  ReprExtractor repr(make_repr_words(loc));
  const pipeline::Evaluator* all[] = {&num, &sci, &radix, &repr};
  for (const pipeline::Evaluator* ex : all) EXPECT_FALSE(ex->eval(ElementList{}, ctx)) << ex->name();
}

TEST(ReprWordsTest, FoundWhateverTheCase) {
  locale::Localizer loc(std::nullopt);
  ReprExtractor ex(make_repr_words(loc));
  const Case cases[] = {
      {"255 in HEX", "HEX=3"},
      {"in binary", "binary=2"},
      {"as Sci", "Sci=1"},
      {"in exponential", "exponential=1"},
      {"in octal", "octal=4"},
      {"in decimal", "decimal=0"},
      {"nothing here", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(run(ex, c.line), c.found) << c.line;
}

// The literal extractors together with the operator words, as the Combiner
// weighs them against each other.
class LiteralCombinationTest : public ::testing::Test {
 protected:
  LiteralCombinationTest() {
    ops_ = std::make_shared<op::OpRegistry>();
    op::register_operators(*ops_, loc_);
    combiner_.add(std::make_unique<SciNumberExtractor>());
    combiner_.add(std::make_unique<RadixExtractor>());
    combiner_.add(std::make_unique<NumberExtractor>());
    combiner_.add(std::make_unique<ReprExtractor>(make_repr_words(loc_)));
    combiner_.add(std::make_unique<extract::OpExtractor>(ops_));
  }

  std::string tokens(const std::string& line) {
    pipeline::ListEvaluator none;
    pipeline::EvalContext ctx(none);
    auto out = combiner_.eval(ElementList({Element::from_text(line)}), ctx);
    if (!out) return "<nothing>";
    std::string s;
    for (const Element& e : *out) {
      if (!s.empty()) s += " ";
      if (auto op = e.value.op()) s += "op:" + std::string(op::name(*op));
      else s += describe(e);
    }
    return s;
  }

  locale::Localizer loc_{std::nullopt};
  std::shared_ptr<op::OpRegistry> ops_;
  Combiner combiner_;
};

TEST_F(LiteralCombinationTest, PriorityDecidesOverlaps) {
  const Case cases[] = {
      {"2.5e3", "2.5e3=2500/1/21"},
      {"1e-5", "1e-5=0.00001/1/21"},
      {"1E-3+1", "1E-3=0.001/1/21 op:+ 1=1/0"},
      {"0x10", "0x10=16/3/21"},
      {"0x10+0x10", "0x10=16/3/21 op:+ 0x10=16/3/21"},
      {"20x5", "20=20/0 op:* 5=5/0"},
      {"0b101", "0b101=5/2/21"},
      {"255 in hex", "255=255/0 op:in hex=3"},
      {"abc", "<nothing>"},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens(c.line), c.found) << c.line;
}

TEST(ReprConverterTest, MarksTheNumberAndKeepsItsOtherAttributes) {
  std::string line = "5 in hex";
  auto at = [&](size_t s, size_t n, model::Value v) { return Element{std::move(v), model::AttrText({line, s, n})}; };
  ElementList list({at(0, 1, model::Value{}.with_number_from_int(5).with_unit("km")),
                    at(2, 2, model::Value{}.with_op(op::Op::Convert)), at(5, 3, model::Value{}.with_repr(model::Repr::Hex))});
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx(none);
  stages::RepresentationStage conv;
  auto out = conv.eval(list, ctx);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 1u);
  EXPECT_EQ((*out)[0].value.repr(), model::Repr::Hex);
  EXPECT_EQ((*out)[0].value.unit(), "km");
  EXPECT_EQ((*out)[0].attr_text.range().len, line.size());

  // "decimal" (code 0) undoes an earlier representation.
  ElementList to_dec({at(0, 1, model::Value{}.with_number_from_int(255).with_repr(model::Repr::Hex)),
                      at(2, 2, model::Value{}.with_op(op::Op::Convert)), at(5, 3, model::Value{}.with_repr(model::Repr::Decimal))});
  out = conv.eval(to_dec, ctx);
  ASSERT_TRUE(out);
  EXPECT_TRUE((*out)[0].value.has_repr());
  EXPECT_EQ((*out)[0].value.repr(), model::Repr::Decimal);

  // Only at the start of the list.
  ElementList later({at(0, 1, model::Value{}.with_op(op::Op::Plus)), at(0, 1, model::Value{}.with_number_from_int(5)),
                     at(2, 2, model::Value{}.with_op(op::Op::Convert)), at(5, 3, model::Value{}.with_repr(model::Repr::Hex))});
  EXPECT_FALSE(conv.eval(later, ctx));
}

}  // namespace
}  // namespace ravix::extract
