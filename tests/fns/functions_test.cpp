/*
 * Tests the built-in function registry and the two steps that use it: FunctionExtractor marks
 * function words in a line, and FunctionStage replaces a function and its argument with the
 * result. The Functions helper registers every function with the system zone catalogue. It calls
 * functions through the registry with its context's clock, which the date tests read or pin. A
 * call gives nullopt when the function does not apply to its arguments, an error value when it
 * applies but fails, and otherwise a number or a date. The constants are read back as variables
 * through an EvalContext.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "extract/function_extractor.h"
#include "fns/builtin_fns.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "stages/function_stage.h"
#include "support/token_line.h"

namespace ravix::fns {
namespace {

using testing::Token;
using testing::TokenLine;
using model::Value;

// The parsed optional is dereferenced unchecked, so every string passed here must be a valid
// decimal.
Decimal dec(std::string_view s) { return *Decimal::parse(s); }
Value num(std::string_view s) { return Value{}.with_number(dec(s)); }
// A function word's value carries only the registered function name, as the extractor produces it.
Value fn(std::string_view name) { return Value{}.with_func(std::string(name)); }

struct Functions {
  std::shared_ptr<FuncRegistry> registry = std::make_shared<FuncRegistry>();
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx{none};

  Functions() { register_functions(*registry, tz::ZoneCatalog::system()); }

  // The context's clock goes with every call, so a clock set on ctx reaches date functions such as
  // now.
  std::optional<Value> call(std::string_view name, std::vector<Value> args) {
    return registry->call(name, args, ctx.clock());
  }
};

TEST(FuncExtractorTest, FindsFunctionWordsWhateverTheirCase) {
  Functions f;
  const std::string line = "Sqrt 16 + time - today in sinh";
  std::optional<model::ElementList> found = extract::FunctionExtractor(f.registry).eval(testing::whole_line(line), f.ctx);
  ASSERT_TRUE(found);
  struct Expected {
    const char* word;
    const char* func;
  };
  // A found word keeps its written case ("Sqrt") while func gives the registered lower-case name.
  // The word "time" yields the function "now". "in" and the numbers give no element.
  const Expected expected[] = {{"Sqrt", "sqrt"}, {"time", "now"}, {"today", "today"}, {"sinh", "sinh"}};
  ASSERT_EQ(found->size(), std::size(expected));
  for (size_t i = 0; i < found->size(); ++i) {
    const model::Element& e = (*found)[i];
    EXPECT_EQ(e.attr_text.range().as_str(), expected[i].word);
    EXPECT_EQ(e.value.func(), expected[i].func);
    EXPECT_EQ(e.priority, 102);
    ASSERT_EQ(e.attr_text.attrs().size(), 1u);
    EXPECT_EQ(e.attr_text.attrs()[0].kind, model::AttrKind::Func);
  }
}

TEST(MathFunctionsTest, Results) {
  Functions f;
  struct Case {
    const char* name;
    const char* x;
    const char* expected;  // nullptr: no result; "error": the line fails
  };
  // With one argument round goes half to even: 2.5 to 2, 3.5 to 4, -2.5 to -2. Any digit past the
  // half, as in 2.51, rounds up. Plain numbers are radians, so sin 90 is the sine of 90 radians.
  // cosh 1000 is about 1e434, past a double's range, so it is an error rather than a number.
  const Case cases[] = {
      {"sqrt", "16", "4"},
      {"sqrt", "2.25", "1.5"},
      {"sqrt", "-4", "error"},
      // The C library's cube root of 27 is 3.0000000000000004.
      {"cbrt", "27", "3"},
      {"cbrt", "-8", "-2"},
      {"cbrt", "0.001", "0.1"},
      {"log", "100", "2"},
      {"log", "0.001", "-3"},
      {"log", "0", "error"},
      {"log", "-10", "error"},
      {"ln", "0", "error"},
      {"ln", "-1", "error"},
      {"round", "2.5", "2"},
      {"round", "3.5", "4"},
      {"round", "-2.5", "-2"},
      {"round", "2.51", "3"},
      {"ceil", "1.2", "2"},
      {"ceil", "-1.2", "-1"},
      {"floor", "-1.2", "-2"},
      {"abs", "-5", "5"},
      // Periodic functions keep the 15 places a double's argument holds.
      {"sin", "90", "0.893996663600558"},
      {"sin", "3.1415926535897932384626433833", "0"},
      {"cos", "0", "1"},
      {"atan", "1", "0.7853981633974483"},
      {"asin", "2", "error"},
      {"cosh", "1000", "error"},
  };
  // A nullptr row expects nullopt and an "error" row expects an error value. Any other row
  // compares the exact to_string text, so an extra trailing zero fails it.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.x);
    std::optional<Value> r = f.call(c.name, {num(c.x)});
    if (!c.expected) {
      EXPECT_FALSE(r);
    } else if (std::string_view(c.expected) == "error") {
      ASSERT_TRUE(r);
      EXPECT_TRUE(r->is_error());
    } else {
      ASSERT_TRUE(r && r->number());
      EXPECT_EQ(r->number()->to_string(), c.expected);
    }
  }
  // A cube root that is no short number comes through the double.
  std::optional<Value> cbrt2 = f.call("cbrt", {num("2")});
  ASSERT_TRUE(cbrt2 && cbrt2->number());
  // The cube root of 2 has no short form. The result must lie within 1e-15 of the double and keep
  // more than ten decimal places, so it was not cut to a short value.
  EXPECT_NEAR(cbrt2->number()->to_double(), 1.2599210498948732, 1e-15);
  EXPECT_GT(cbrt2->number()->scale(), 10u);
  // ln of a positive number is a number, not a failure.
  std::optional<Value> ln = f.call("ln", {num("1")});
  ASSERT_TRUE(ln && ln->number());
  // This compares Decimal values, not text, so ln 1 passes whatever scale its zero carries.
  EXPECT_EQ(*ln->number(), dec("0"));
}

TEST(MathFunctionsTest, ResultKeepsTheArgumentsUnit) {
  Functions f;
  // The unit is copied unchanged, not halved as a power: sqrt of 16 m2 gives 4 m2, not 4 m.
  std::optional<Value> root = f.call("sqrt", {num("16").with_unit("m2")});
  ASSERT_TRUE(root);
  EXPECT_EQ(*root, num("4").with_unit("m2"));
  // This registry has no unit factors, so "°" is not converted. 90 is taken as radians, and the
  // result still carries "°".
  std::optional<Value> sine = f.call("sin", {num("90").with_unit("°")});
  ASSERT_TRUE(sine);
  EXPECT_EQ(sine->unit(), "°");
  EXPECT_EQ(sine->number()->to_string(), "0.893996663600558");
}

TEST(MathFunctionsTest, LogarithmToABase) {
  Functions f;
  // The second argument is the base: log 8 to base 2 is 3. A base that is no number gives nullopt,
  // not an error.
  std::optional<Value> r = f.call("log", {num("8"), num("2")});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->number()->to_string(), "3");
  EXPECT_FALSE(f.call("log", {num("8"), Value{}}));
}

TEST(MathFunctionsTest, UnsuitableArgumentsGiveNoResult) {
  Functions f;
  // A default DateTime is no number. Each listed function gives nullopt for it, and for an empty
  // argument list.
  const Value date = Value{}.with_datetime(model::DateTime{});
  for (const char* name : {"sqrt", "ln", "sin", "abs"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(f.call(name, {}));
    EXPECT_FALSE(f.call(name, {date}));
  }
  EXPECT_FALSE(f.call("nosuchfunction", {num("1")}));
  EXPECT_FALSE(f.call("gcd", {num("4")}));  // fewer arguments than it needs
}

// The functions added beside the first ones, with the kind of each failure.
TEST(MathFunctionsTest, MoreFunctionsAndTheirFailures) {
  Functions f;
  struct Case {
    const char* name;
    std::vector<const char*> args;
    const char* expected;  // a number, or the kind of the error
  };
  // Worked rows: gcd 1071 462 runs 1071 = 2·462 + 147, 462 = 3·147 + 21, 147 = 7·21, giving 21.
  // lcm 4 6 10 runs lcm(4, 6) = 12, then lcm(12, 10) = 60. The largest decimal, 2^96 - 1, is odd,
  // so its lcm with 2 is its double, which overflows. choose 10 3 is 10·9·8/6 = 120.
  const Case cases[] = {
      {"exp", {"1"}, "2.7182818284590452353602874714"},
      {"exp", {"100"}, "2.688117141816135448412625552e43"},  // past 2^96: 28 digits
      {"exp", {"100000"}, "overflow"},  // past the exponent range
      {"log2", {"1024"}, "10"},
      {"log10", {"1000"}, "3"},
      {"log10", {"0"}, "out_of_domain"},
      {"log", {"1000"}, "3"},
      {"log", {"8", "2"}, "3"},
      {"log", {"8", "1"}, "out_of_domain"},
      {"gcd", {"1071", "462"}, "21"},
      {"gcd", {"12", "18", "8"}, "2"},
      {"gcd", {"1.5", "3"}, "not_an_integer"},
      {"lcm", {"4", "6", "10"}, "60"},
      {"lcm", {"79228162514264337593543950335", "2"}, "overflow"},
      {"min", {"3", "-1", "2"}, "-1"},
      {"max", {"3", "-1", "2"}, "3"},
      {"max", {"7"}, "7"},
      {"atan2", {"1", "1"}, "0.7853981633974483096156608458"},
      {"asinh", {"1"}, "0.881373587019543025232609325"},
      {"acosh", {"0.5"}, "out_of_domain"},
      {"atanh", {"1"}, "out_of_domain"},
      {"factorial", {"5"}, "120"},
      {"factorial", {"0"}, "1"},
      {"factorial", {"5.5"}, "not_an_integer"},
      {"factorial", {"-3"}, "out_of_domain"},
      {"factorial", {"28"}, "3.04888344611713860501504e29"},
      {"factorial", {"5000"}, "overflow"},
      {"tan", {"1.5707963267948966192313216916"}, "out_of_domain"},
      // Rounding to places goes half away from zero; to an integer it stays
      // half to even.
      {"round", {"2.567", "2"}, "2.57"},
      {"round", {"2.345", "2"}, "2.35"},
      {"round", {"-2.345", "2"}, "-2.35"},
      {"round", {"2.5", "0"}, "3"},
      {"round", {"2.5", "-1"}, "out_of_domain"},
      {"round", {"2.5", "1.5"}, "not_an_integer"},
      {"trunc", {"-2.7"}, "-2"},
      {"sign", {"-0.5"}, "-1"},
      {"sign", {"0"}, "0"},
      {"gamma", {"4"}, "6"},
      {"gamma", {"0.5"}, "1.772453850905516"},
      {"gamma", {"0"}, "out_of_domain"},
      {"gamma", {"-2"}, "out_of_domain"},
      {"gamma", {"29"}, "3.04888344611713860501504e29"},  // 28!, past 2^96: 28 significant digits (was overflow)
      {"choose", {"10", "3"}, "120"},
      {"choose", {"5", "7"}, "0"},
      {"choose", {"60", "30"}, "118264581564861424"},
      {"choose", {"-1", "2"}, "out_of_domain"},
      {"choose", {"2.5", "1"}, "not_an_integer"},
      {"permute", {"5", "2"}, "20"},
      {"permute", {"5", "0"}, "1"},
      {"permute", {"200", "100"}, "8.450550186924629495838157083e216"},  // rounded to 28 digits (was overflow)
      {"gamma", {"4000"}, "overflow"},  // past the exponent range
      {"hypot", {"3", "4"}, "5"},
      {"hypot", {"1", "1"}, "1.4142135623730950488016887242"},
  };
  for (const Case& c : cases) {
    std::vector<Value> args;
    std::string call = c.name;
    for (const char* a : c.args) {
      args.push_back(num(a));
      call += std::string(" ") + a;
    }
    // The call text, name and arguments, labels any failing row.
    SCOPED_TRACE(call);
    std::optional<Value> r = f.call(c.name, args);
    // Every row here must give a value, never nullopt. Failures are checked by error kind through
    // error_kind_name.
    ASSERT_TRUE(r);
    if (r->is_error()) {
      EXPECT_EQ(error_kind_name(r->error_kind()), c.expected);
    } else {
      ASSERT_TRUE(r->number());
      EXPECT_EQ(r->number()->to_string(), c.expected);
    }
  }
  // min and max give the argument as written, and compare only like units.
  EXPECT_EQ(f.call("max", {num("2").with_unit("km"), num("3").with_unit("km")}), num("3").with_unit("km"));
  // max compares no values across units, even convertible ones: km against m gives nullopt.
  EXPECT_FALSE(f.call("max", {num("2").with_unit("km"), num("3").with_unit("m")}));
}

TEST(MathFunctionsTest, AnglesInAnAngleUnitAreConverted) {
  auto factors = std::make_shared<units::UnitFactors>();
  // The factor is one degree in radians, π/180 to 28 places. For example, 30 degree becomes about
  // 0.5236 radians, whose sine rounds to exactly 0.5.
  factors->set("degree", "radian", *Decimal::parse("0.0174532925199432957692369077"));
  Functions f;
  // The functions are registered again on the same registry, now with the factors, and the cases
  // below expect degree arguments to be converted. A plain number or a radian argument goes in as
  // given: sin 1 is 0.841470984807897.
  register_functions(*f.registry, tz::ZoneCatalog::system(), factors);
  struct Case {
    const char* name;
    Value arg;
    const char* expected;
  };
  const Case cases[] = {
      {"sin", num("30").with_unit("degree"), "0.5"},
      {"cos", num("60").with_unit("degree"), "0.5"},
      {"cos", num("90").with_unit("degree"), "0"},
      {"tan", num("45").with_unit("degree"), "1"},
      {"sin", num("1").with_unit("radian"), "0.841470984807897"},
      {"sin", num("1"), "0.841470984807897"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.arg.to_string());
    std::optional<Value> r = f.call(c.name, {c.arg});
    ASSERT_TRUE(r);
    // The result of an angle is a plain number.
    EXPECT_EQ(*r, num(c.expected));
  }
}

// Words that have another meaning are functions only when called, and a
// function word never reaches across a space.
TEST(FuncExtractorTest, CallOnlyWordsAndWordsWithDigits) {
  Functions f;
  struct Case {
    const char* line;
    std::vector<const char*> funcs;
  };
  // "5 min" and "255 in exp" give no function, while min, max and exp followed by "(" do, even
  // after a space as in "max (3, 4)". "log 10" is log, not log10, and "log10 100" is log10 as one
  // word.
  const Case cases[] = {
      {"5 min", {}},
      {"min(3, 4)", {"min"}},
      {"max (3, 4)", {"max"}},
      {"255 in exp", {}},
      {"exp(1)", {"exp"}},
      {"log10 100", {"log10"}},
      {"log10(100)", {"log10"}},
      {"log 10", {"log"}},
      {"log2 8 + log 2", {"log2", "log"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line = c.line;
    std::optional<model::ElementList> found = extract::FunctionExtractor(f.registry).eval(testing::whole_line(line), f.ctx);
    ASSERT_TRUE(found);
    std::vector<std::string> got;
    for (const model::Element& e : *found)
      if (e.value.func()) got.emplace_back(*e.value.func());
    EXPECT_EQ(got, std::vector<std::string>(c.funcs.begin(), c.funcs.end()));
  }
}

TEST(FuncEvaluatorTest, AppliesFunctionsToTheElementAfterThem) {
  Functions f;
  const stages::FunctionStage evaluator(f.registry);
  struct Case {
    const char* what;
    std::vector<Token> tokens;
    std::vector<Value> expected;  // the values of the resulting list
  };
  const Value apples{};
  // The expected list is compared whole, so it also checks which elements a replacement left
  // standing and in what order.
  const std::vector<Case> cases = {
      {"function and argument become one value", {{"sqrt", fn("sqrt")}, {"16", num("16")}}, {num("4")}},
      // A number after the argument belongs to nothing: an error naming it
      // (it used to be swallowed, answering 4).
      {"a number left over is an error naming it",
       {{"sqrt", fn("sqrt")}, {"16", num("16")}, {"4", num("4")}},
       {Value::error(ErrorKind::UnusedValue, model::Name("4"))}},
      {"a sign before the function applies to its value",
       {{"-", Value{}.with_op(op::Op::Minus)}, {"sqrt", fn("sqrt")}, {"16", num("16")}},
       {num("-4")}},
      {"a binary minus stays",
       {{"2", num("2")}, {"-", Value{}.with_op(op::Op::Minus)}, {"sqrt", fn("sqrt")}, {"16", num("16")}},
       {num("2"), Value{}.with_op(op::Op::Minus), num("4")}},
      {"an infix function takes the number before it",
       {{"10", num("10")}, {"choose", fn("choose")}, {"3", num("3")}},
       {num("120")}},
      // The outer function's match is the word alone: its argument stays.
      {"the later function applies first",
       {{"sqrt", fn("sqrt")}, {"sqrt", fn("sqrt")}, {"16", num("16")}},
       {num("2"), num("4")}},
      {"a function without a usable argument stays",
       {{"sqrt", fn("sqrt")}, {"apples", apples}},
       {fn("sqrt"), apples}},
      {"functions apart in one line",
       {{"abs", fn("abs")}, {"-3", num("-3")}, {"+", Value{}.with_op(op::Op::Plus)}, {"floor", fn("floor")}, {"2.7", num("2.7")}},
       {num("3"), Value{}.with_op(op::Op::Plus), num("2")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TokenLine line(c.tokens);
    std::optional<model::ElementList> out = evaluator.eval(line.list(), f.ctx);
    ASSERT_TRUE(out);
    std::vector<Value> values;
    for (const model::Element& e : *out) values.push_back(e.value);
    EXPECT_EQ(values, c.expected);
    // Whatever was replaced, the line's text stays covered from end to end.
    EXPECT_EQ(out->attr_text_of(0, out->size())->range().len, line.text().size());
  }
}

TEST(FuncEvaluatorTest, NoFunctionOrAFailingOne) {
  Functions f;
  const stages::FunctionStage evaluator(f.registry);
  TokenLine plain({{"5", num("5")}, {"+", Value{}.with_op(op::Op::Plus)}, {"3", num("3")}});
  // A line without a function gives nullopt, so a caller can tell that the stage changed nothing.
  EXPECT_FALSE(evaluator.eval(plain.list(), f.ctx));

  TokenLine ln({{"ln", fn("ln")}, {"0", num("0")}});
  // ln 0 still merges the function and its argument into one element, an error value, rather than
  // leaving both in place.
  std::optional<model::ElementList> out = evaluator.eval(ln.list(), f.ctx);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 1u);
  EXPECT_TRUE((*out)[0].value.is_error());
}

// The machine's local date as the C library sees it (the test runs in a zone
// the C library reads itself: TZ naming a zone, or /etc/localtime).
::date::local_days c_library_today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0, which is why 1900 and 1 are added.
  return ::date::local_days{::date::year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday};
}

TEST(DateFunctionsTest, DaysAreLocalDatesAtMidnight) {
  Functions f;
  struct Case {
    const char* name;
    int days;
  };
  for (const Case c : {Case{"today", 0}, Case{"tomorrow", 1}, Case{"yesterday", -1}}) {
    SCOPED_TRACE(c.name);
    // Retry once should the date change between the reads.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const ::date::local_days before = c_library_today();
      // Each result must be that day's date with a nullopt time, shifted by the case's day count.
      std::optional<Value> r = f.call(c.name, {num("5")});  // arguments are ignored
      // A changed date means the result may belong to either day, so the second attempt takes
      // fresh reads.
      if (before != c_library_today()) continue;
      ASSERT_TRUE(r && r->datetime());
      EXPECT_EQ(*r, Value{}.with_datetime(model::DateTime{before + ::date::days{c.days}, std::nullopt}));
      break;
    }
  }
}

TEST(DateFunctionsTest, NowPrefersTheContextsDateTime) {
  Functions f;
  const model::DateTime pinned{::date::local_days{::date::year{2024} / 3 / 15} + std::chrono::hours{9}, "Asia/Tokyo"};
  // Setting the context's clock pins the time that call() passes to every function.
  f.ctx.set_clock(pinned);
  std::optional<Value> now = f.call("now", {});
  ASSERT_TRUE(now);
  // now gives the pinned local time, 09:00 on 2024-03-15, with its zone dropped and the DateTime's
  // third field true.
  EXPECT_EQ(*now, Value{}.with_datetime(model::DateTime{pinned.naivedt, std::nullopt, true}));
}

TEST(ConstantsTest, AreVariablesWithTheirFullDigits) {
  pipeline::VariableTable::Shared constants;
  for (auto& [name, value] : fns::constants()) constants.set(name, std::move(value));
  pipeline::ListEvaluator none;
  // The constants sit in a shared variable table given as the context's second argument. get_var
  // reads them from there.
  pipeline::EvalContext ctx(none, &constants, nullptr);
  struct Case {
    const char* name;
    const char* digits;
  };
  // Each Greek letter gives the same value as its spelled name. Most constants carry 29
  // significant digits, while r has eight.
  const Case cases[] = {{"pi", "3.1415926535897932384626433833"},
                        {"π", "3.1415926535897932384626433833"},
                        {"e", "2.7182818284590452353602874714"},
                        {"r", "8.3144598"},
                        {"tau", "6.2831853071795864769252867666"},
                        {"τ", "6.2831853071795864769252867666"},
                        {"phi", "1.6180339887498948482045868344"},
                        {"φ", "1.6180339887498948482045868344"}};
  for (const Case& c : cases) {
    const Value v = ctx.get_var(c.name);
    ASSERT_TRUE(v.number()) << c.name;
    EXPECT_EQ(v.number()->to_string(), c.digits) << c.name;
    EXPECT_EQ(v, num(c.digits)) << c.name;  // nothing but the number
  }
}

}  // namespace
}  // namespace ravix::fns
