/*
 * Checks the unit stages of the calculator pipeline: joining numbers with units, scale words,
 * summing runs of quantities, "in" conversions and percent phrases, plus direct `convert_value`
 * calls. Each stage test is a table of token lines, where every token is a (text, value) pair, and
 * the expected result is written in the compact form that `shape` produces. All tests share one
 * `World`, so the unit, scale and converter registries are built once per test binary and must not
 * be changed by any test. The percent table calls `apply_percent` directly, and a null result
 * there means the phrase does not apply.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "locale/localizer.h"
#include "op/decimal_op.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "stages/conversion_stage.h"
#include "stages/percent_stage.h"
#include "stages/quantity_stage.h"
#include "stages/scale_stage.h"
#include "stages/unit_sequence_stage.h"
#include "support/stage_table.h"
#include "support/token_line.h"
#include "units/catalogue.h"
#include "units/scale_manager.h"
#include "units/temperature.h"
#include "units/unit_converter.h"

namespace ravix::stages {
namespace {

using model::AttrText;
using model::Element;
using model::ElementList;
using model::Value;

// The parse result is dereferenced without a check, so every literal passed here must be a valid
// decimal.
Decimal dec(std::string_view s) { return *Decimal::parse(s); }

// Registries as the calculator builds them, without the pipelines.
struct World {
  locale::Localizer loc{std::nullopt};
  units::UnitManager units;
  // These registries are held through shared_ptr because the stages under test keep them:
  // `ScaleStage` takes `scales`, `ConversionStage` and `DecimalOp` take `chain`, and
  // `UnitConverter` takes `factors`.
  std::shared_ptr<units::UnitFactors> factors = std::make_shared<units::UnitFactors>();
  std::shared_ptr<units::ConverterChain> chain = std::make_shared<units::ConverterChain>();
  std::shared_ptr<units::ScaleManager> scales = std::make_shared<units::ScaleManager>();
  // `none` must stay declared before `ctx`, because members are initialised in declaration order
  // and `ctx` is built from `none`.
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx{none};

  // The catalogue fills `factors` before the `UnitConverter` receives that same shared object, so
  // the converter sees every factor that was registered.
  World() {
    units::register_catalogue(loc, units, *factors);
    units::register_scale_words(loc, *scales);
    units::register_temperature_units(loc, units);
    chain->add(std::make_unique<units::UnitConverter>(factors));
    chain->add(std::make_unique<units::TemperatureConverter>());
  }
};

// This is a function-local static, so it is built on the first call and then shared by every test
// in the process.
World& world() {
  static World w;
  return w;
}

Value num(const char* n) { return Value().with_number(dec(n)); }
Value qty(const char* n, const char* unit) { return Value().with_number(dec(n)).with_unit(unit); }
Value unit(const char* u) { return Value().with_unit(u); }
// `.value()` throws `bad_optional_access` when given an unknown operator name, so a typo fails the
// test loudly.
Value op(const char* o) { return Value().with_op(op::op_of_name(o).value()); }
Value scale(const char* s) { return Value().with_scale(s); }

// "number unit" form of each element's value, "-" for a value without
// number, "error" for the error value.
std::string shape(const ElementList& list) {
  std::string out;
  for (const Element& e : list) {
    if (!out.empty()) out += " | ";
    if (e.value.is_error()) {
      out += "error";
      continue;
    }
    // A value with no number still gets its unit appended, so `unit("km")` prints as "- km", while
    // an operator prints as just "-".
    auto n = e.value.number();
    out += n ? n->to_string() : "-";
    if (auto u = e.value.unit()) out += " " + std::string(*u);
  }
  return out;
}

TEST(DecimalUnitEvaluatorTest, JoinsNumbersAndUnits) {
  // In the third case the operator sits between the two quantities, so each quantity is joined
  // with its own unit and "+" stays as "-", giving "5 km | - | 3 m".
  const std::vector<testing::StageCase> cases = {
      {{{"5", num("5")}, {"km", unit("km")}}, "5 km"},
      {{{"$", unit("USD")}, {"30", num("30")}}, "30 USD"},
      {{{"5", num("5")}, {"km", unit("km")}, {"+", op("+")}, {"3", num("3")}, {"m", unit("m")}}, "5 km | - | 3 m"},
      // second pass: a quantity followed by a bare number lends it its unit
      {{{"5 km", qty("5", "km")}, {"3", num("3")}}, "3 km"},
      // two quantities are a run to be summed later, not a number and a unit
      {{{"1 m", qty("1", "m")}, {"2 cm", qty("2", "cm")}}, nullptr},
      {{{"5", num("5")}, {"+", op("+")}, {"3", num("3")}}, nullptr},
  };
  // `QuantityStage` needs no registry; it works only on the values already attached to the tokens.
  QuantityStage stage;
  testing::expect_stage_cases(stage, world().ctx, cases, shape);
}

TEST(DecimalUnitEvaluatorTest, MergedElementCoversBothTokens) {
  testing::TokenLine line({{"5", num("5")}, {"km", unit("km")}});
  std::optional<ElementList> out = QuantityStage().eval(line.list(), world().ctx);
  ASSERT_TRUE(out.has_value());
  ASSERT_EQ(out->size(), 1u);
  // The merged element's text runs from the start of "5" to the end of "km", and it keeps one
  // attribute for each source token.
  EXPECT_EQ(out->get(0).attr_text.range().as_str(), "5 km");
  EXPECT_EQ(out->get(0).attr_text.attrs().size(), 2u);
}

TEST(ScaleEvaluatorTest, MultipliesByPowersOfTen) {
  // The fraction digit of "2.5" survives the scaling, so 2.5 × 1000 gives "2500.0". Multiplying
  // the long literal by a thousand yields exponent form. A lone scale word has no number to act
  // on.
  const std::vector<testing::StageCase> cases = {
      {{{"3", num("3")}, {"million", scale("M")}}, "3000000"},
      {{{"2.5", num("2.5")}, {"k", scale("k")}}, "2500.0"},
      {{{"5 km", qty("5", "km")}, {"k", scale("k")}}, "5000 km"},  // the unit stays
      {{{"1", num("1")}, {"b", scale("b")}, {"+", op("+")}, {"2", num("2")}, {"k", scale("k")}},
       "1000000000 | - | 2000"},
      {{{"79228162514264337593543950335", num("79228162514264337593543950335")}, {"k", scale("k")}}, "7.922816251426433759354395034e31"},
      {{{"k", scale("k")}}, nullptr},
  };
  // The scale names in the table must be ones that `register_scale_words` placed in the shared
  // registry.
  ScaleStage stage(world().scales);
  testing::expect_stage_cases(stage, world().ctx, cases, shape);
}

TEST(DecUnitSequenceEvalTest, SumsTheFirstRunIntoItsLastUnit) {
  // Worked cases: 5 ft is 60 inch, plus 3 gives 63 inch; 2 hr is 120 min, plus 30 gives 150 min.
  // Because km and gram do not convert, their numbers are added as they are, giving 501 gram. Only
  // the run before "in" is summed: 1 m is 100 cm, plus 2 gives 102 cm.
  const std::vector<testing::StageCase> cases = {
      {{{"5 ft", qty("5", "ft")}, {"3 inch", qty("3", "inch")}}, "63 inch"},
      {{{"2 h", qty("2", "hr")}, {"30 min", qty("30", "min")}}, "150 min"},
      {{{"1 km", qty("1", "km")}, {"500 g", qty("500", "gram")}}, "501 gram"},  // unconvertible: added as is
      {{{"1 m", qty("1", "m")}, {"2 cm", qty("2", "cm")}, {"in", op("in")}, {"3 m", qty("3", "m")}, {"4 cm", qty("4", "cm")}},
       "102 cm | - | 3 m | 4 cm"},
      // a sum beyond the decimal range ends the line instead of dropping a term
      {{{"big m", qty("79228162514264337593543950335", "m")}, {"1 m", qty("1", "m")}}, "7.922816251426433759354395034e28 m"},
      {{{"5 km", qty("5", "km")}, {"3", num("3")}}, nullptr},
  };
  // The sum converts its terms through the shared chain, so both the factor-based and the
  // temperature conversions are available to it.
  auto decimal_op = std::make_shared<const op::DecimalOp>(world().chain);
  UnitSequenceStage stage(decimal_op);
  testing::expect_stage_cases(stage, world().ctx, cases, shape);
}

TEST(ConverterEvalTest, ConvertsAtTheStartOnly) {
  // 5 km in m gives 5000 m. A bare 10 simply takes the target unit. 0 kelvin in celsius gives
  // -273.15, and the trailing value-less "x" remains as "-". The 1 m2 case expects 1e30 fm2. A
  // conversion that does not start the line gives no result.
  const std::vector<testing::StageCase> cases = {
      {{{"5 km", qty("5", "km")}, {"in", op("in")}, {"m", unit("m")}}, "5000 m"},
      {{{"10", num("10")}, {"in", op("in")}, {"km", unit("km")}}, "10 km"},
      {{{"0 K", qty("0", "kelvin")}, {"in", op("in")}, {"°C", unit("celsius")}, {"x", Value()}}, "-273.15 celsius | -"},
      // an impossible conversion makes the whole line one error
      {{{"5 kg", qty("5", "kgram")}, {"in", op("in")}, {"m", unit("m")}, {"x", Value()}}, "error"},
      // the factor 10^-30 is kept (it rounded to zero and was an error)
      {{{"1 m2", qty("1", "m2")}, {"in", op("in")}, {"fm2", unit("fm2")}}, "1e30 fm2"},
      {{{"1", num("1")}, {"+", op("+")}, {"2 km", qty("2", "km")}, {"in", op("in")}, {"m", unit("m")}}, nullptr},
  };
  ConversionStage stage(world().chain);
  testing::expect_stage_cases(stage, world().ctx, cases, shape);
}

TEST(UnitConversionTest, RefusalsAndFailures) {
  World& w = world();
  auto convert = [&](const Value& v, const char* to) {
    // Every conversion here uses the same chain and environment as the stages, so these results
    // match what the stages produce.
    return units::convert_value(v, unit(to), *w.chain, w.ctx.conversion_env());
  };
  EXPECT_EQ(convert(qty("5", "kgram"), "m"), std::nullopt);
  // One Ytonne becomes the 31-digit gram figure exactly, with no rounding.
  EXPECT_EQ(convert(qty("1", "Ytonne"), "gram")->number(), dec("1000000000000000000000000000000"));
  EXPECT_EQ(convert(qty("1", "celsius"), "m"), std::nullopt);
  EXPECT_EQ(convert(qty("1", "%"), "m"), std::nullopt);
  // a unit converts to itself unchanged, scale included
  EXPECT_TRUE(convert(qty("2.50", "km"), "km")->number()->identical(dec("2.50")));
  std::optional<Value> hot = convert(qty("79228162514264337593543950335", "fahrenheit"), "celsius");
  ASSERT_TRUE(hot.has_value());
  // (x - 32) · 5/9 = 44015645841257965329746639058.33…, held now (was an error)
  ASSERT_FALSE(hot->is_error());
  // The exact quotient has more digits than a decimal can keep, so the test allows a difference of
  // less than 2 from the written value.
  EXPECT_LT(hot->number()->sub(dec("44015645841257965329746639058.33"))->abs(), dec("2"));
}

TEST(PercentApplierTest, Phrases) {
  struct Case {
    const char* op;
    Value left;
    Value right;
    const char* result;  // nullptr: not applicable
  };
  const Case cases[] = {
      {"of", qty("20", "%"), num("50"), "10.0"},
      {"on", qty("20", "%"), num("50"), "60.0"},
      {"off", qty("20", "%"), num("50"), "40.0"},
      {"pofw", qty("20", "%"), num("10"), "50"},
      {"ponw", qty("20", "%"), num("60"), "50"},
      {"poffw", qty("20", "%"), num("40"), "50"},
      // The hundred multiplies before the division: an exact share stays short.
      {"aspof", num("20"), num("50"), "40 %"},
      {"aspon", num("60"), num("50"), "20 %"},
      {"aspoff", num("40"), num("50"), "20 %"},
      {"of", qty("15", "%"), qty("80", "km"), "12.00 km"},
      {"of", qty("10", "%"), qty("50", "%"), "5.0 %"},
      {"aspof", qty("500", "m"), qty("1", "km"), "50 %"},
      {"aspof", qty("500", "m"), qty("1", "kgram"), "50000 %"},  // unconvertible: used as is
      {"of", num("20"), num("50"), nullptr},
      {"of", qty("20", "%"), unit("km"), nullptr},
      {"+", qty("20", "%"), num("50"), nullptr},
      {"pofw", qty("0", "%"), num("10"), "error"},
      {"poffw", qty("100", "%"), num("10"), "error"},
      {"aspof", num("20"), num("0"), "error"},
      {"aspon", num("20"), num("0"), "error"},
  };
  World& w = world();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    std::optional<Value> r = apply_percent(op::op_of_name(c.op).value(), c.left, c.right, *w.chain, w.ctx.conversion_env());
    if (!c.result) {
      EXPECT_FALSE(r.has_value());
      continue;
    }
    ASSERT_TRUE(r.has_value());
    // Wrapping the result in a one-element list with empty text lets the same `shape` render it.
    EXPECT_EQ(shape(ElementList({Element{*r, AttrText()}})), c.result);
  }
}

}  // namespace
}  // namespace ravix::stages
