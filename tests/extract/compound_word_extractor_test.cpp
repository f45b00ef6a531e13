/*
 * Tests CompoundWordExtractor, which reads a word made of unit names joined by a middle dot
 * (U+00B7 or U+22C5) and carrying superscript powers into a unit expression such as "newton*m" or
 * "m*sec^-2". The fixture registers the unit catalogue into a unit manager and a factor table. It
 * wraps a UnitSystem over those factors in a UnitArithmetic that maps a unit name to its format
 * string, and hands the manager and arithmetic to the extractor. Single words are checked through
 * read_word, a whole line through eval.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "extract/compound_word_extractor.h"
#include "locale/localizer.h"
#include "model/element_list.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "units/catalogue.h"

namespace ravix::extract {
namespace {

struct Fixture {
  locale::Localizer loc{std::nullopt};
  std::shared_ptr<units::UnitManager> units = std::make_shared<units::UnitManager>();
  std::shared_ptr<units::UnitFactors> factors = std::make_shared<units::UnitFactors>();
  std::unique_ptr<CompoundWordExtractor> extractor;

  Fixture() {
    units::register_catalogue(loc, *units, *factors);
    auto arithmetic = std::make_shared<units::UnitArithmetic>(
        std::make_shared<units::UnitSystem>(factors), [m = units](std::string_view name) -> std::optional<std::string_view> {
          const units::UnitEntry* e = m->entry(name);
          if (!e) return std::nullopt;
          return std::string_view(e->format);
        });
    extractor = std::make_unique<CompoundWordExtractor>(units, arithmetic);
  }
};

const Fixture& fixture() {
  // A function-local static builds the catalogue once, on first use, and every test then shares
  // that one extractor.
  static const Fixture f;
  return f;
}

TEST(CompoundWordExtractorTest, ReadsDotsAndSuperscriptPowers) {
  struct Case {
    const char* word;
    std::optional<std::string> unit;
  };
  // A unit whose power is part of its name, such as "ft3", is read as that unit. A word with an
  // unknown part, a trailing dot, or a superscript with no unit before it gives nullopt.
  const Case cases[] = {
      {"N·m", "newton*m"},
      {"N⋅m", "newton*m"},
      {"s²", "sec^2"},
      {"kg·m²", "kgram*m^2"},  // m² (the square metre) as the power of the metre it is
      {"m·s⁻²", "m*sec^-2"},
      {"kW·h", "kwatt*hr"},
      {"ft³", "ft3"},
      {"apples·m", std::nullopt},
      {"N·", std::nullopt},
      {"²", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(fixture().extractor->read_word(c.word), c.unit) << c.word;
}

TEST(CompoundWordExtractorTest, FindsTheWordsOfALine) {
  const std::string line = "3 N·m + 5 m/s² and 2 m²";
  model::ElementList list;
  list.push(model::Element::from_text(line));
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx(none);
  // From "3 N·m + 5 m/s² and 2 m²" exactly two elements come back, in line order: "N·m" and the
  // "s²" after the slash.
  std::optional<model::ElementList> found = fixture().extractor->eval(list, ctx);
  ASSERT_TRUE(found.has_value());
  // "m²" is left to the unit words; "m" before the slash is no compound
  ASSERT_EQ(found->size(), 2u);
  EXPECT_EQ((*found)[0].attr_text.range().as_str(), "N·m");
  EXPECT_EQ((*found)[0].value.unit(), std::optional<std::string_view>("newton*m"));
  EXPECT_EQ((*found)[1].attr_text.range().as_str(), "s²");
  EXPECT_EQ((*found)[1].value.unit(), std::optional<std::string_view>("sec^2"));
}

}  // namespace
}  // namespace ravix::extract
