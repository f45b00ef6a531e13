#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "extract/gap_filler.h"
#include "extract/var_extractor.h"
#include "locale/localizer.h"
#include "op/op_registry.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "stages/assignment_stage.h"
#include "stages/decimal_op_stage.h"
#include "stages/first_value_stage.h"
#include "stages/implicit_product_stage.h"
#include "stages/parentheses_stage.h"
#include "stages/postfix_op_stage.h"
#include "stages/running_totals_stage.h"
#include "stages/signed_number_stage.h"
#include "stages/split_op_stage.h"
#include "stages/text_folding_stage.h"

namespace ravix::stages {
namespace {

using model::AttrKind;
using model::Element;
using model::ElementList;
using text::Substr;
using model::Value;

// Hand-made tokens: digit runs are numbers, the characters below are
// operators, everything else is left to extract::GapFiller as plain text.
ElementList tokens(std::string_view line) {
  static const std::pair<char, const char*> ops[] = {{'+', "+"}, {'-', "-"}, {'*', "*"}, {'/', "/"},
                                                     {'(', "("}, {')', ")"}, {'=', "="}, {'^', "exp"},
                                                     {'!', "fact"}};
  ElementList list;
  for (size_t i = 0; i < line.size();) {
    if (std::isdigit(static_cast<unsigned char>(line[i]))) {
      size_t j = i;
      while (j < line.size() && (std::isdigit(static_cast<unsigned char>(line[j])) || line[j] == '.')) ++j;
      list.push(Element::number(*Decimal::parse(line.substr(i, j - i)), Substr{line, i, j - i}));
      i = j;
      continue;
    }
    for (const auto& [c, name] : ops)
      if (line[i] == c)
        list.push(Element{Value{}.with_op(op::op_of_name(name).value()), model::AttrText(Substr{line, i, 1}, AttrKind::Op, i, 1), 20});
    ++i;
  }
  if (list.empty()) list.push(Element::from_text(line));
  return list;
}

std::string texts(const ElementList& list) {
  std::string out;
  for (const Element& e : list) out += "[" + std::string(e.attr_text.range().as_str()) + "]";
  return out;
}

std::string number_of(const Value& v) {
  if (v.is_error()) return "error";
  auto n = v.number();
  return n ? n->to_string() : "-";
}

// The evaluation stages of this area around the real operator stages.
class GroupingStages : public ::testing::Test {
 protected:
  GroupingStages() {
    auto loc = std::make_shared<const locale::Localizer>(std::nullopt);
    auto ops = std::make_shared<op::OpRegistry>();
    op::register_operators(*ops, *loc);
    auto dec = std::make_shared<op::DecimalOp>(std::make_shared<units::ConverterChain>());
    pipeline_.add(std::make_unique<AssignmentStage>());
    pipeline_.add(std::make_unique<TextFoldingStage>());
    pipeline_.add(std::make_unique<ParenthesesStage>());
    pipeline_.add(std::make_unique<PostfixOpStage>());
    pipeline_.add(std::make_unique<ImplicitProductStage>());
    pipeline_.add(std::make_unique<stages::SplitOpStage>(ops));
    pipeline_.add(std::make_unique<stages::DecimalOpStage>(dec));
    pipeline_.add(std::make_unique<SignedNumberStage>());
    pipeline_.add(std::make_unique<FirstValueStage>());
    pipeline_.add(std::make_unique<RunningTotalsStage>(dec));
  }

  ElementList filled(std::string_view line) { return *extract::GapFiller().eval(tokens(line), ctx_); }
  // What the pipeline hands on after the folding stage: a list without plain
  // text is passed on as it is.
  ElementList folded(const ElementList& list) {
    std::optional<ElementList> out = TextFoldingStage().eval(list, ctx_);
    return out ? *out : list;
  }
  ElementList run(std::string_view line) { return *pipeline_.eval(filled(line), ctx_); }

  pipeline::ListEvaluator pipeline_;
  pipeline::EvalContext ctx_{pipeline_};
};

TEST_F(GroupingStages, StrFillerCoversTheLine) {
  struct Case {
    std::string_view line, pieces;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"5 + 3", "[5][+][3]"},  // blanks alone make no element
           {"  5 apples", "[5][ apples]"},
           {"5 \t+ x 3", "[5][+][ x ][3]"},
           {"(1)", "[(][1][)]"},
           {"only words", "[only words]"},
       })
    EXPECT_EQ(texts(filled(c.line)), c.pieces) << c.line;
  EXPECT_TRUE(extract::GapFiller().eval(ElementList{}, ctx_)->empty());
}

TEST_F(GroupingStages, StrInfuserFoldsTextIntoTheNextValue) {
  struct Case {
    std::string_view line, pieces;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"5 + 3", "[5][+][3]"},
           {"5 apples + 3 pears", "[5][ apples +][3 pears]"},
           {"only words", "[only words]"},
       })
    EXPECT_EQ(texts(folded(filled(c.line))), c.pieces) << c.line;
  // Tokens with blanks alone between them leave nothing to fold.
  EXPECT_FALSE(TextFoldingStage().eval(filled("5 + 3"), ctx_).has_value());

  // The typed sub-ranges stay as they were: the words remain plain text.
  ElementList apples = *TextFoldingStage().eval(filled("5 apples"), ctx_);
  ASSERT_EQ(apples.size(), 1u);
  ASSERT_EQ(apples[0].attr_text.attrs().size(), 1u);
  EXPECT_EQ(apples[0].attr_text.attrs()[0], (model::TextAttr{0, 1, AttrKind::Number}));
  EXPECT_FALSE(TextFoldingStage().eval(ElementList{}, ctx_).has_value());
  // A list already folded (the inside of a group, in its nested run) has
  // nothing left to fold: handed on as it is, not copied.
  EXPECT_FALSE(TextFoldingStage().eval(folded(filled("(2 + x 3)")), ctx_).has_value());
  EXPECT_TRUE((*TextFoldingStage().eval(filled("only words"), ctx_))[0].value.empty());
}

TEST_F(GroupingStages, FindGroupsPairsBalancedParentheses) {
  struct Case {
    std::string_view line;
    std::vector<ParenGroup> groups;  // positions in the token list (no fill)
  };
  for (const Case& c : std::initializer_list<Case>{
           {"(1)(2)", {{0, 2}, {3, 5}}},
           {"((1)(2))", {{0, 7}}},
           {"((1+2)", {{1, 5}}},
           {"(1+2))*3", {{0, 4}}},
           {")(1", {}},
           {"()", {{0, 1}}},
           {"1+2", {}},
       })
    EXPECT_EQ(find_groups(tokens(c.line)), c.groups) << c.line;
}

TEST_F(GroupingStages, ParenthesesAndSigns) {
  struct Case {
    std::string_view line, value;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"(2 + 3) * 4", "20"},
           {"2 * (3 + 4)", "14"},
           {"((1 + 2) * (3 + 4))", "21"},
           {"(((7)))", "7"},
           {"()", "-"},
           {"(1 + 2)) * 3", "error"},  // the * 3 would be dropped
           {"(5", "error"},  // the "(" comes first: the 5 would be dropped
           {"5)", "5"},
           {"((1 + 2)", "error"},
           {"2(3 + 4)", "14"},  // a number before a group multiplies it
           {"(2)(3)", "6"},
           {"2 3", "error"},  // two plain numbers are never multiplied
           {"3! + 1", "7"},
           {"-3!", "-6"},
           {"(1 + 2)!", "6"},
           {"2^3!", "64"},
           {"-5", "-5"},
           {"+5", "5"},
           {"3 - -2", "5"},
           {"3 * -4", "-12"},
           {"-2 ^ 2", "-4"},  // a sign binds more loosely than a power
           {"-(2 + 3)", "-5"},
           {"-0", "0"},
           {"(1 / 0) + 2", "error"},
       })
    EXPECT_EQ(number_of(run(c.line)[0].value), c.value) << c.line;
}

TEST_F(GroupingStages, GroupBecomesOneElementOverItsParentheses) {
  ElementList out = *ParenthesesStage().eval(folded(filled("(2 + 3) * 4")), ctx_);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(texts(out), "[(2 + 3)][*][4]");
  EXPECT_EQ(number_of(out[0].value), "5");
  // The parentheses keep their highlighting inside the merged element.
  const auto& attrs = out[0].attr_text.attrs();
  ASSERT_FALSE(attrs.empty());
  EXPECT_EQ(attrs.front().kind, AttrKind::Op);
  EXPECT_EQ(attrs.back(), (model::TextAttr{6, 1, AttrKind::Op}));

  // In "((1 + 2)" only the inner group is replaced; the outer "(" stays an operator.
  ElementList partial = *ParenthesesStage().eval(tokens("((1 + 2)"), ctx_);
  ASSERT_EQ(partial.size(), 2u);
  EXPECT_EQ(partial[0].value.op(), op::Op::Open);
  EXPECT_EQ(number_of(partial[1].value), "3");

  // "()" is one element without attributes.
  ElementList empty = *ParenthesesStage().eval(tokens("()"), ctx_);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_TRUE(empty[0].value.empty());
  EXPECT_EQ(texts(empty), "[()]");
}

TEST_F(GroupingStages, SignAppliesOncePerRunAndKeepsOtherAttributes) {
  // Signs in a row all apply: "--5" is 5 (one sign used to be left over,
  // which made the line an error).
  ElementList twice = *SignedNumberStage().eval(tokens("--5"), ctx_);
  ASSERT_EQ(twice.size(), 1u);
  EXPECT_EQ(number_of(twice[0].value), "5");
  EXPECT_EQ(texts(twice), "[--5]");
  EXPECT_EQ(number_of((*SignedNumberStage().eval(tokens("-+-5"), ctx_))[0].value), "5");

  ElementList km = tokens("-5");
  km.get(1).value.set_unit("km");
  ElementList signed_km = *SignedNumberStage().eval(km, ctx_);
  EXPECT_EQ(signed_km[0].value.unit(), "km");
  EXPECT_EQ(number_of(signed_km[0].value), "-5");

  // Any "-" right before a number is a sign here; splitting has already
  // taken the binary ones in a real run.
  EXPECT_EQ(texts(*SignedNumberStage().eval(tokens("5 -3"), ctx_)), "[5][-3]");
  EXPECT_FALSE(SignedNumberStage().eval(tokens("5 * 3"), ctx_).has_value());
}

TEST_F(GroupingStages, DeepNestingEndsInAnErrorNotACrash) {
  auto nested = [](size_t depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
  // A line's own run is level 1, so the inside of 999 groups is the deepest
  // run allowed.
  const std::string deepest_ok = nested(999), too_deep = nested(1000), far_too_deep = nested(5000);
  EXPECT_EQ(number_of(run(deepest_ok)[0].value), "1");
  EXPECT_EQ(number_of(run(too_deep)[0].value), "error");
  EXPECT_EQ(number_of(run(far_too_deep)[0].value), "error");
  EXPECT_EQ(ctx_.eval_level(), 0);
}

TEST_F(GroupingStages, Assignment) {
  struct Case {
    std::string_view line, name, value;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"price = 3", "price", "3"},
           {"my rate = 2 * 5", "my rate", "10"},
           {" \xc2\xa0x = (1 + 1)", "x", "2"},
           {"price = 1 / 0", "price", "error"},
       }) {
    EXPECT_EQ(number_of(run(c.line)[0].value), c.value) << c.line;
    EXPECT_EQ(number_of(ctx_.get_var(c.name)), c.value) << c.line;
  }

  run("tax = rate = 3");
  EXPECT_EQ(number_of(ctx_.get_var("tax")), "3");
  EXPECT_EQ(number_of(ctx_.get_var("rate")), "3");

  // Without something on both sides the "=" is left alone.
  for (std::string_view line : {"= 5", "y ="}) {
    EXPECT_FALSE(AssignmentStage().eval(filled(line), ctx_).has_value()) << line;
  }
  EXPECT_TRUE(ctx_.get_var("y").empty());
}

TEST_F(GroupingStages, AssignmentElementCarriesNameOperatorAndValueRanges) {
  ElementList out = *AssignmentStage().eval(filled("price = 3"), ctx_);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(number_of(out[0].value), "3");
  EXPECT_EQ(texts(out), "[price = 3]");
  const model::TextAttrs& attrs = out[0].attr_text.attrs();
  EXPECT_EQ(std::vector<model::TextAttr>(attrs.begin(), attrs.end()),
            (std::vector<model::TextAttr>{{0, 6, AttrKind::Var}, {6, 1, AttrKind::Op}, {8, 1, AttrKind::Number}}));
}

TEST_F(GroupingStages, AggregatesOnlyAtTopLevel) {
  run("10");
  run("(20)");
  EXPECT_EQ(number_of(ctx_.get_var("prev")), "20");
  EXPECT_EQ(number_of(ctx_.get_var("sum")), "30");
  EXPECT_EQ(number_of(ctx_.get_var("cnt")), "2");
  EXPECT_EQ(number_of(ctx_.get_var("avg")), "15");

  // An unknown word has no number: "+" does not apply and the sum starts afresh.
  run("words");
  EXPECT_TRUE(ctx_.get_var("sum").empty());
  EXPECT_EQ(number_of(ctx_.get_var("cnt")), "3");
  run("4");
  EXPECT_EQ(number_of(ctx_.get_var("sum")), "4");
  EXPECT_EQ(number_of(ctx_.get_var("cnt")), "4");
  // The average is of the values in the sum, not of every line counted.
  EXPECT_EQ(number_of(ctx_.get_var("avg")), "4");
  run("8");
  // Setting the sum before the average is read does not change the average
  // the last line left.
  ctx_.set_var("sum", model::Value{}.with_number_from_int(100));
  EXPECT_EQ(number_of(ctx_.get_var("avg")), "6");

  // A nested run records nothing.
  ctx_.set_eval_level(2);
  RunningTotalsStage(std::make_shared<op::DecimalOp>(std::make_shared<units::ConverterChain>())).eval(tokens("99"), ctx_);
  ctx_.set_eval_level(0);
  EXPECT_EQ(number_of(ctx_.get_var("prev")), "8");
}

TEST_F(GroupingStages, CountGoesOnFromTheNumberALineSet) {
  // Whole numbers in any form count on; a count that is no whole number
  // starts again from one.
  struct Case {
    std::string_view set, after;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"5", "6"}, {"5.0", "6"}, {"-3", "-2"}, {"2.5", "1"}, {"4294967294", "4294967295"}, {"4294967295", "4294967296"}}) {
    ctx_.set_var("cnt", Value{}.with_number(*Decimal::parse(c.set)));
    run("1");
    EXPECT_EQ(number_of(ctx_.get_var("cnt")), c.after) << c.set;
    run("1");
    EXPECT_EQ(number_of(ctx_.get_var("cnt")), std::to_string(std::stoll(std::string(c.after)) + 1)) << c.set;
  }
}

TEST_F(GroupingStages, VarExtractorFindsNamesByCaseFolding) {
  ctx_.set_var("rate", Value{}.with_number_from_int(5));
  ctx_.set_var("Tax", Value{}.with_number_from_int(7));
  ctx_.set_var("my rate", Value{}.with_number_from_int(9));
  struct Case {
    std::string_view line, found;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Rate + RATE", "[Rate][RATE]"},
           {"tax + Tax", "[Tax]"},
           {"my rate * 2", "[my rate]"},
           {"nothing", ""},
       }) {
    ElementList out = *extract::VarExtractor().eval(ElementList{{Element::from_text(c.line)}}, ctx_);
    EXPECT_EQ(texts(out), c.found) << c.line;
    for (const Element& e : out) {
      EXPECT_TRUE(e.value.number().has_value());
      EXPECT_EQ(e.attr_text.attrs().size(), 1u);
      EXPECT_EQ(e.attr_text.attrs()[0].kind, AttrKind::Var);
    }
  }
  EXPECT_FALSE(extract::VarExtractor().eval(ElementList{}, ctx_).has_value());
}

}  // namespace
}  // namespace ravix::stages
