/*
 * Tests the operator side of evaluation: which words the registry recognizes and how tightly each
 * binds, where SplitOpStage cuts a token list, what DecimalOp computes for each operator, and how
 * a pipeline of split, arithmetic, sign and first-value stages reduces a line to one value.
 * english_operators builds the registry the other helpers share. tokenize turns a space-free line
 * into number and operator tokens. Recorder stands in for the pipeline, so a test sees exactly
 * which sub-lists a split hands on for evaluation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "extract/combiner.h"
#include "extract/radix_extractor.h"
#include "extract/number_extractor.h"
#include "extract/op_extractor.h"
#include "op/decimal_op.h"
#include "op/op_registry.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "stages/decimal_op_stage.h"
#include "stages/first_value_stage.h"
#include "stages/signed_number_stage.h"
#include "stages/split_op_stage.h"

namespace ravix::op {
namespace {

using model::Element;
using model::ElementList;
using model::Value;

// Each call returns a new registry, filled by register_operators for a localizer built from
// std::nullopt; the localizer is static, so every call reuses the same one.
std::shared_ptr<OpRegistry> english_operators() {
  static const locale::Localizer loc(std::nullopt);
  auto reg = std::make_shared<OpRegistry>();
  register_operators(*reg, loc);
  return reg;
}

// Joins the text each element covers, in list order; for a list tokenized from a space-free line
// this gives back the line itself.
std::string texts(const ElementList& list) {
  std::string out;
  for (const Element& e : list) out += std::string(e.attr_text.range().as_str());
  return out;
}

TEST(OpRegistryTest, WordsAndPrecedences) {
  auto reg = english_operators();
  extract::OpExtractor ex(reg);
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx(none);
  struct Case {
    const char* line;
    const char* ops;  // name@text, space separated
  };
  const Case cases[] = {
      {"1<<2", "lshift@<<"},
      {"5&3 | 1 >> 2", "and@& or@| rshift@>>"},
      {"2x3 X 4", "*@x *@X"},
      {"10 MOD 3", "mod@MOD"},
      {"2 Times 3", "*@Times"},
      {"3 multiplied by 4", "*@multiplied by"},
      {"10 and 5 with 2", "+@and +@with"},
      {"6 xor 3 ^ 2 ˆ 1", "xor@xor exp@^ exp@ˆ"},
      {"8 divided by 2 minus 1", "/@divided by -@minus"},
      {"5 km in miles = 2", "in@in =@="},
      {"20% of what is 5", "pofw@of what is"},
      {"10% as a percent of 50", "aspof@as a percent of"},
      {"(1)", "(@( )@)"},
      {"nothing", ""},
  };
  for (const Case& c : cases) {
    // The extractor gets one element holding the whole line. A line with no operator word, like
    // "nothing", must still give a list, and that list must hold no elements so that the joined
    // string stays empty.
    auto out = ex.eval(ElementList({Element::from_text(c.line)}), ctx);
    ASSERT_TRUE(out) << c.line;
    std::string got;
    for (const Element& e : *out) {
      if (!got.empty()) got += " ";
      got += std::string(op::name(*e.value.op())) + "@" + std::string(e.attr_text.range().as_str());
      // Every operator finding carries priority 20, so in a Combiner merge it displaces an
      // overlapping finding of lower priority.
      EXPECT_EQ(e.priority, 20);
      ASSERT_EQ(e.attr_text.attrs().size(), 1u);
      EXPECT_EQ(e.attr_text.attrs()[0].kind, model::AttrKind::Op);
    }
    EXPECT_EQ(got, c.ops) << c.line;
  }

  // A larger number binds tighter: "1=2+3" splits at + (10), not at = (100). "in" and the
  // parentheses have no precedence.
  const std::pair<const char*, std::optional<uint32_t>> precedences[] = {
      {"of", 1},  {"+", 10},   {"-", 10},  {"*", 20},  {"/", 20},           {"mod", 30},
      {"and", 30}, {"exp", 40}, {"=", 100}, {"in", {}}, {"(", {}}, {")", {}},
  };
  // value() throws if a name is unknown, so a misspelt name fails the test rather than comparing
  // against nothing.
  for (const auto& [name, p] : precedences) EXPECT_EQ(reg->precedence(op_of_name(name).value()), p) << name;
}

// Records every sub-list handed to the evaluation pipeline and returns it
// unchanged, so the split point shows.
// Records the sides it is asked to evaluate and hands each back as a new
// list, as a pipeline that evaluated something does, or as it was.
class Recorder : public pipeline::Evaluator {
 public:
  // With rebuild false, eval returns its input list itself, acting as a pipeline where no stage
  // applied; with true it copies the elements into a new list.
  explicit Recorder(bool rebuild = true) : rebuild_(rebuild) {}
  std::optional<ElementList> eval(const ElementList& list, pipeline::EvalContext&) const override {
    // Each call appends its side in brackets, so a split into two sides records, for example,
    // "[2][3*4]".
    seen += "[" + texts(list) + "]";
    if (!rebuild_) return list;
    return ElementList(model::Elements(list.begin(), list.end()));
  }
  std::string_view name() const override { return "Recorder"; }
  mutable std::string seen;

 private:
  bool rebuild_;
};

// Space-free lines, so no gap filling is needed to get a clean token list.
// The elements point into `line`, which must outlive them.
ElementList tokenize(std::string_view line) {
  // One registry is shared by every call. value_or gives an empty list when the combiner finds
  // nothing.
  static auto ops = english_operators();
  extract::Combiner c;
  c.add(std::make_unique<extract::RadixExtractor>());
  c.add(std::make_unique<extract::NumberExtractor>());
  c.add(std::make_unique<extract::OpExtractor>(ops));
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx(none);
  return c.eval(ElementList({Element::from_text(line)}), ctx).value_or(ElementList{});
}

TEST(SplitOpTest, SplitsAtTheLoosestRightmostOperator) {
  stages::SplitOpStage split(english_operators());
  struct Case {
    const char* line;
    const char* sides;  // the sub-lists evaluated, or "-" when there is no split
  };
  // Left-associative operators split at the rightmost one ("8-3-2" gives [8-3][2]), the power at
  // the leftmost. "7mod4" stays whole because mod (30) binds tighter than * (20). A minus with
  // nothing before it or after it, and parentheses, give no split.
  const Case cases[] = {
      {"2+3*4", "[2][3*4]"},
      {"2*3+4", "[2*3][4]"},
      {"8-3-2", "[8-3][2]"},
      {"2^3^2", "[2][3^2]"},  // a power groups to the right
      {"2^3^2^2", "[2][3^2^2]"},
      {"2^3*2", "[2^3][2]"},
      {"-2*3", "[-2][3]"},
      {"2*7mod4", "[2][7mod4]"},
      {"3*-4", "[3][-4]"},
      {"-4", "-"},
      {"4-", "-"},
      {"5(1)", "-"},
      {"1=2+3", "[1=2][3]"},
      {"20of50", "[20][50]"},
  };
  for (const Case& c : cases) {
    Recorder rec;
    pipeline::EvalContext ctx(rec);
    ElementList list = tokenize(c.line);
    auto out = split.eval(list, ctx);
    // "-" cases only check that the split declines; the recorder is not compared.
    if (std::string(c.sides) == "-") {
      EXPECT_FALSE(out) << c.line;
      continue;
    }
    ASSERT_TRUE(out) << c.line;
    EXPECT_EQ(rec.seen, c.sides) << c.line;
    // The rebuilt list must cover the whole line again, with nothing dropped or repeated.
    EXPECT_EQ(texts(*out), c.line) << c.line;

    // Sides handed back as they were leave the list to the operator stage.
    Recorder unchanged(false);
    pipeline::EvalContext same_ctx(unchanged);
    // Both sides are still evaluated, so seen matches, but with neither side changed the split
    // itself yields nothing.
    EXPECT_FALSE(split.eval(list, same_ctx)) << c.line;
    EXPECT_EQ(unchanged.seen, c.sides) << c.line;
  }
}

// A leading sign binds more loosely than a power: the rest is evaluated as
// one and the sign stays in front of it for the sign stage.
TEST(SplitOpTest, LeadingSignBeforeAPower) {
  stages::SplitOpStage split(english_operators());
  Recorder rec;
  pipeline::EvalContext ctx(rec);
  auto out = split.eval(tokenize("-2^2"), ctx);
  ASSERT_TRUE(out);
  // Only the power is evaluated. The minus stays as a separate first element carrying Op::Minus.
  EXPECT_EQ(rec.seen, "[2^2]");
  EXPECT_EQ(texts(*out), "-2^2");
  EXPECT_EQ((*out)[0].value.op(), op::Op::Minus);
}

TEST(DecimalOpTest, Applier) {
  DecimalOp apply(nullptr);
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx(none);
  // Builds a number value from decimal text, with an optional unit; the parse is dereferenced
  // unchecked, so each text must be a valid decimal.
  auto num = [](const char* text, const char* unit = nullptr) {
    Value v = Value{}.with_number(*Decimal::parse(text));
    if (unit) v.set_unit(unit);
    return v;
  };
  struct Case {
    const char* op;
    Value left, right;
    const char* result;  // number[ unit], "error" or "nothing"
  };
  // Scale follows the operands: 2.50 - 1 gives 1.50, 1.5 * 2 gives 3.0. A sum past 29 digits comes
  // back rounded to 28 significant digits in exponent form. mod takes the sign of the left operand
  // (-7 mod 3 is -1). Bitwise operators drop fractions (5.9 and 7 is 5). A shift count of 65 acts
  // as 1. A percent on the right scales the left (200 + 10% is 220), while two percents give 10 +
  // 5% of 10.
  const Case cases[] = {
      {"+", num("2"), num("3"), "5"},
      {"-", num("2.50"), num("1"), "1.50"},
      {"*", num("1.5"), num("2"), "3.0"},
      {"/", num("7"), num("2"), "3.5"},
      {"/", num("1"), num("0"), "error"},
      {"+", num("79228162514264337593543950335"), num("1"), "7.922816251426433759354395034e28"},
      {"mod", num("-7"), num("3"), "-1"},
      {"mod", num("7.5"), num("2"), "1.5"},
      {"mod", num("5"), num("0"), "error"},
      {"exp", num("2"), num("10"), "1024"},
      {"exp", num("2"), num("-1"), "0.5"},
      {"exp", num("0"), num("0"), "1"},
      {"exp", num("0"), num("-1"), "error"},  // 1 / 0
      {"exp", num("2"), num("4294967296"), "error"},
      {"and", num("12"), num("10"), "8"},
      {"or", num("12"), num("3"), "15"},
      {"xor", num("6"), num("3"), "5"},
      {"and", num("5.9"), num("7"), "5"},
      {"lshift", num("1"), num("4"), "16"},
      {"lshift", num("1"), num("65"), "2"},
      {"rshift", num("-16"), num("2"), "-4"},
      {"and", num("18446744073709551616"), num("1"), "nothing"},
      {"+", num("200"), num("10", "%"), "220"},
      {"-", num("200"), num("10", "%"), "180"},
      {"*", num("50"), num("10", "%"), "5.0"},
      {"/", num("100"), num("10", "%"), "10"},
      {"+", num("10", "%"), num("5", "%"), "10.5 %"},
      {"+", num("5"), num("3", "km"), "8 km"},
      {"in", num("5"), num("3"), "nothing"},
      {"+", Value{}.with_op(op::Op::Times), num("3"), "nothing"},
  };
  for (const Case& c : cases) {
    auto r = apply.apply(op::op_of_name(c.op).value(), c.left, c.right, ctx.conversion_env());
    // A missing result prints as "nothing", an error as "error", otherwise the number's text
    // followed by any unit.
    std::string got = !r ? "nothing" : r->is_error() ? "error" : r->number()->to_string();
    if (r && r->unit()) got += " " + std::string(*r->unit());
    EXPECT_EQ(got, c.result) << c.left.to_string() << " " << c.op << " " << c.right.to_string();
  }
  // Without a unit on the right the left operand's attributes stay.
  auto hex = apply.apply(Op::Plus, Value{}.with_number_from_int(255).with_repr(model::Repr::Hex), num("1"), ctx.conversion_env());
  ASSERT_TRUE(hex);
  EXPECT_EQ(hex->repr(), model::Repr::Hex);
}

// Splitting, arithmetic and the reduction to one value together.
TEST(ArithmeticPipelineTest, PrecedenceAndAssociativity) {
  pipeline::ListEvaluator pipeline;
  // Stage order matters: the split runs first so each side reaches DecimalOpStage already reduced,
  // then the sign stage applies leading minuses and FirstValueStage collapses the list to one
  // value.
  pipeline.add(std::make_unique<stages::SplitOpStage>(english_operators()));
  pipeline.add(std::make_unique<stages::DecimalOpStage>(std::make_shared<DecimalOp>(nullptr)));
  pipeline.add(std::make_unique<stages::SignedNumberStage>());
  pipeline.add(std::make_unique<stages::FirstValueStage>());
  struct Case {
    const char* line;
    const char* result;
  };
  const Case cases[] = {
      {"2+3*4", "14"},   {"2*3+4", "10"},    {"8-3-2", "3"},     {"2^3^2", "512"}, {"2*7mod4", "6"},
      {"-2^2", "-4"},    {"2^-1", "0.5"},    {"-2*3", "-6"},     {"-2^2*3", "-12"}, {"2*-3^2", "-18"},
      {"3×4", "12"},     {"3·4", "12"},      {"3⋅4", "12"},      {"10÷4", "2.5"},  {"5−3", "2"},
      {"5–3", "2"},
      {"10and5", "15"},  {"12&10", "8"},     {"2x3", "6"},       {"1<<4", "16"},   {"0xff+1", "256 repr 3"},
      {"1+0xff", "256"}, {"1/0", "error"},   {"2+1/0", "error"}, {"5mod0", "error"},
  };
  for (const Case& c : cases) {
    pipeline::EvalContext ctx(pipeline);
    auto out = pipeline.eval(tokenize(c.line), ctx);
    ASSERT_TRUE(out) << c.line;
    const Value& v = (*out)[0].value;
    std::string got = v.is_error() ? "error" : v.number() ? v.number()->to_string() : "no number";
    // A representation other than Decimal is printed as its enum integer.
    if (v.has_repr() && v.repr() != model::Repr::Decimal) got += " repr " + std::to_string(static_cast<int>(v.repr()));
    EXPECT_EQ(got, c.result) << c.line;
    // An error may leave other elements beside it, so the list size is checked only for results
    // that are not errors.
    if (!v.is_error()) {
      EXPECT_EQ(out->size(), 1u) << c.line;
    }
  }
}

TEST(FirstValueTest, KeepsTheFirstValueOverTheWholeText) {
  std::string line = "5 apples";
  // The number covers "5" and the plain text covers "apples"; the stage's result must span both.
  ElementList list({Element::number(Decimal::from_int(5), {line, 0, 1}), Element::from_substr({line, 2, 6})});
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx(none);
  stages::FirstValueStage first;
  auto out = first.eval(list, ctx);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 1u);
  EXPECT_EQ((*out)[0].value.integer(), 5);
  EXPECT_EQ((*out)[0].attr_text.range().as_str(), "5 apples");
  EXPECT_EQ((*out)[0].attr_text.attrs().size(), 1u);
  // An empty list has no first value, so the stage yields nothing.
  EXPECT_FALSE(first.eval(ElementList{}, ctx));
}

// A second value that nothing combined would be dropped: the line fails
// instead of answering with a part of it.
TEST(FirstValueTest, ASecondValueLeftOverIsAnError) {
  std::string line = "5 apples 6";
  ElementList list({Element::number(Decimal::from_int(5), {line, 0, 1}), Element::from_substr({line, 2, 6}),
                    Element::number(Decimal::from_int(6), {line, 9, 1})});
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx(none);
  // The leftover 6 turns the result into one error element that spans the whole line.
  auto out = stages::FirstValueStage().eval(list, ctx);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 1u);
  EXPECT_TRUE((*out)[0].value.is_error());
  EXPECT_EQ((*out)[0].attr_text.range().as_str(), line);
}

}  // namespace
}  // namespace ravix::op
