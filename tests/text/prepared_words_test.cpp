// The vocabularies the build enters ahead (text/prepared_detector.h) are the
// ones a calculator enters itself: a locale file that names none of their
// words makes them the long way, and both must hold and find the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "extract/number_word_extractor.h"
#include "extract/repr_extractor.h"
#include "fns/builtin_fns.h"
#include "fns/func_registry.h"
#include "locale/localizer.h"
#include "tz/zone_catalog.h"
#include "units/scale_manager.h"
#include "op/op_registry.h"
#include "pipeline/variable_table.h"
#include "text/prepared_detector.h"
#include "text/phrase_detector.h"

namespace ravix {
namespace {

// Only a key of no vocabulary: the locale is not empty, so nothing prepared
// is taken, and every word is the built-in one.
const locale::Localizer& long_way() {
  // The second argument is locale text with one entry. long_way and builtin differ only in it, and
  // each is built once and shared by every test.
  static const locale::Localizer localizer(std::nullopt, std::string("\"zz_unused.key\" = \"zz\";\n"));
  return localizer;
}
const locale::Localizer& builtin() {
  // Without locale text, the prepared vocabularies are taken; expect_same checks this through
  // prepared().
  static const locale::Localizer localizer(std::nullopt);
  return localizer;
}

std::vector<std::pair<std::string, std::string>> phrases(const text::PhraseDetector& d) {
  std::vector<std::pair<std::string, std::string>> all;
  d.for_each([&](std::string_view phrase, std::string_view value) { all.emplace_back(phrase, value); });
  // Sorting makes the lists comparable however each table orders its slots.
  std::sort(all.begin(), all.end());
  return all;
}

std::vector<std::pair<std::string, size_t>> found(const text::PhraseDetector& d, std::string_view line) {
  std::vector<std::pair<std::string, size_t>> all;
  for (const text::PhraseMatch& m : d.detect(text::Substr{line, 0, line.size()}))
    all.emplace_back(std::string(m.value) + "@" + std::to_string(m.substr.start), m.substr.len);
  return all;
}

void expect_same(const text::PhraseDetector& prepared, const text::PhraseDetector& made,
                 std::initializer_list<std::string_view> lines) {
  // These checks confirm each side really took its own path; otherwise equal results would prove
  // nothing.
  EXPECT_TRUE(prepared.table().prepared());
  EXPECT_FALSE(made.table().prepared());
  EXPECT_EQ(phrases(prepared), phrases(made));
  EXPECT_EQ(prepared.size(), made.size());
  for (std::string_view line : lines) {
    EXPECT_EQ(found(prepared, line), found(made, line)) << line;
    // Each line must find something, so two empty results cannot pass as agreement.
    EXPECT_FALSE(found(made, line).empty()) << line;
  }
}

TEST(PreparedWordsTest, OperatorsAreTheOnesEnteredAtStart) {
  op::OpRegistry prepared, made;
  op::register_operators(prepared, builtin());
  op::register_operators(made, long_way());
  expect_same(prepared.detector(), made.detector(),
              {"5 km + 3 m", "20 as a percent of 50", "10 MOD 3", "6 divided by 2 times 3", "2 ^ 3 ** 2 − 1",
               "what percent of 7 is 3", "3 × 4 ÷ 2", "days until 2030"});
  // Every operator from 0 to kOpCount - 1 is compared on precedence and associativity.
  for (size_t i = 0; i < op::kOpCount; ++i) {
    const auto o = static_cast<op::Op>(i);
    EXPECT_EQ(prepared.precedence(o), made.precedence(o)) << i;
    EXPECT_EQ(prepared.right_associative(o), made.right_associative(o)) << i;
  }
}

TEST(PreparedWordsTest, FunctionsAreTheOnesEnteredAtStart) {
  fns::FuncRegistry prepared, made;
  fns::register_functions(prepared, tz::ZoneCatalog::system(), nullptr, nullptr);
  // The made registry adds each built-in definition one at a time instead of calling
  // register_functions.
  for (const fns::FuncDef& def : fns::builtin_functions()) made.add(def);
  expect_same(prepared.words(), made.words(), {"sqrt(16)", "SIN(0) + cos(0)", "days between today and 2030-01-01", "log 100", "now"});
  for (const fns::FuncDef& def : fns::builtin_functions()) EXPECT_EQ(prepared.find(def.name), made.find(def.name)) << def.name;
}

TEST(PreparedWordsTest, ConstantNamesAreTheOnesEnteredAtStart) {
  const text::PreparedDetector* words = fns::prepared_constant_words();
  ASSERT_NE(words, nullptr);
  pipeline::VariableTable::Shared prepared, made;
  // The prepared side takes the prepared words and then sets values without entering a word; made
  // enters each name as it sets it.
  prepared.use_prepared_words(*words);
  for (auto& [name, value] : fns::constants()) prepared.set_without_word(name, value);
  for (auto& [name, value] : fns::constants()) made.set(name, value);
  expect_same(prepared.detector(), made.detector(),
              {"2 pi", "speed of light * 3", "Planck's constant", "avogadro's number", "tau + π", "epsilon0"});
  ASSERT_EQ(prepared.vars().size(), made.vars().size());
  for (const auto& [name, value] : made.vars()) {
    const model::Value* same = prepared.find(name);
    ASSERT_NE(same, nullptr) << name;
    // Only the numbers are compared, after checking that both sides hold the same count of names.
    EXPECT_EQ(same->number(), value.number()) << name;
  }
}

TEST(PreparedWordsTest, ConstantNumbersAreTheOnesParsedAtStart) {
  const std::span<const Decimal> prepared = fns::prepared_constant_numbers();
  const std::vector<std::optional<Decimal>> parsed = fns::constant_numbers();
  ASSERT_EQ(prepared.size(), parsed.size());
  for (size_t i = 0; i < parsed.size(); ++i) {
    // Every constant must parse on the long path, or the prepared number has nothing to match.
    ASSERT_TRUE(parsed[i].has_value()) << i;
    // The same representation, not only the same value: a wide number's
    // scale and digits too.
    EXPECT_EQ(prepared[i].lo(), parsed[i]->lo()) << i;
    EXPECT_EQ(prepared[i].mid(), parsed[i]->mid()) << i;
    EXPECT_EQ(prepared[i].hi(), parsed[i]->hi()) << i;
    EXPECT_EQ(prepared[i].scale(), parsed[i]->scale()) << i;
    EXPECT_EQ(prepared[i].is_negative(), parsed[i]->is_negative()) << i;
  }
  // At least one constant must be wide, so the comparison of the extra digit words is not vacuous.
  EXPECT_TRUE(std::any_of(prepared.begin(), prepared.end(), [](const Decimal& d) { return d.is_wide(); }));
}

TEST(PreparedWordsTest, ScalesAreTheOnesEnteredAtStart) {
  units::ScaleManager prepared, made;
  units::register_scale_words(builtin(), prepared);
  units::register_scale_words(long_way(), made);
  expect_same(prepared.detector(), made.detector(), {"3 million", "5 k", "2 billion km", "7 thousand"});
  // The exponent is compared for each name, including one not found in the expect_same lines, and
  // both sides must give the same answer.
  for (std::string_view name : {"k", "M", "b", "x"}) EXPECT_EQ(prepared.exponent(name), made.exponent(name)) << name;
}

TEST(PreparedWordsTest, NumberAndRepresentationWordsAreTheOnesEnteredAtStart) {
  const extract::NumberWords prepared(builtin()), made(long_way());
  expect_same(prepared.detector(), made.detector(),
              {"twenty five", "a dozen eggs", "three quarters", "one hundred and Twelve", "half"});
  for (const char* line : {"twenty five", "2 dozen", "one hundred and twelve"}) {
    const text::Substr range{line, 0, std::string_view(line).size()};
    // Both NumberWords read the same range, and their values must agree one by one.
    const auto a = prepared.read(range), b = made.read(range);
    ASSERT_EQ(a.size(), b.size()) << line;
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].value, b[i].value) << line;
  }
  expect_same(*extract::make_repr_words(builtin()), *extract::make_repr_words(long_way()),
              {"255 in hex", "10 as binary", "5 in Octal", "1e3 in sci"});
}

}  // namespace
}  // namespace ravix
