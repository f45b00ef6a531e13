/*
 * Tests two evaluation stages on hand-built token lines. SourceZoneStage joins a zone that
 * directly follows a zoneless date-time into that date-time, and declines by returning no list
 * when the date-time already has a zone or the zone comes first. TimeUntilStage turns "unit
 * until/since date-time" into a count in that unit; Counting builds the unit catalogue, converter
 * chain and function registry the stage needs and pins the context's clock, so each expected count
 * is exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "fns/builtin_fns.h"
#include "locale/localizer.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "stages/source_zone_stage.h"
#include "stages/time_until_stage.h"
#include "support/date_values.h"
#include "support/token_line.h"
#include "tz/tz_converter.h"
#include "units/catalogue.h"
#include "units/unit_converter.h"

namespace ravix::stages {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using model::DateTime;
using model::Value;
using testing::TokenLine;
using testing::at;
using testing::when;

// A value holding only a time-zone name.
Value zone(std::string name) { return Value{}.with_tz(std::move(name)); }

TEST(SourceZoneStageTest, AZoneAfterAWrittenTimeIsItsZone) {
  const SourceZoneStage stage;
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx(none);
  TokenLine written({{"14:30", when(at(2024, 7, 1, hours{14}, minutes{30}))},
                     {"London", zone("Europe/London")},
                     {"in", Value{}.with_op(op::Op::Convert)},
                     {"Sydney", zone("Australia/Sydney")}});
  // Three elements remain: the time merged with London, then "in" and Sydney untouched.
  std::optional<model::ElementList> out = stage.eval(written.list(), ctx);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 3u);
  EXPECT_EQ((*out)[0].value, when(at(2024, 7, 1, hours{14}, minutes{30}), "Europe/London"));
  EXPECT_EQ((*out)[2].value, zone("Australia/Sydney"));
  // A date-time that has a zone keeps it; a zone before a date-time is a
  // conversion, not a source.
  TokenLine zoned({{"x", when(at(2024, 7, 1), "UTC")}, {"Tokyo", zone("Asia/Tokyo")}});
  EXPECT_FALSE(stage.eval(zoned.list(), ctx));
  TokenLine before({{"UTC", zone("UTC")}, {"2024-07-01", when(at(2024, 7, 1))}});
  EXPECT_FALSE(stage.eval(before.list(), ctx));
}

// The clock pinned through the context: counts are exact.
struct Counting {
  locale::Localizer loc{std::nullopt};
  units::UnitManager manager;
  std::shared_ptr<units::UnitFactors> factors = std::make_shared<units::UnitFactors>();
  std::shared_ptr<units::ConverterChain> chain = std::make_shared<units::ConverterChain>();
  std::shared_ptr<fns::FuncRegistry> functions = std::make_shared<fns::FuncRegistry>();
  pipeline::ListEvaluator none;
  // Declared after none because the context is built with a reference to it; swapping the two
  // would hand the context an unconstructed evaluator.
  pipeline::EvalContext ctx{none};

  // The chain gets the unit converter before the time-zone converter, and the clock is pinned
  // last, at now.
  explicit Counting(model::NaiveDateTime now) {
    units::register_catalogue(loc, manager, *factors);
    chain->add(std::make_unique<units::UnitConverter>(factors));
    chain->add(std::make_unique<tz::TzConverter>(tz::ZoneCatalog::system()));
    fns::register_functions(*functions, tz::ZoneCatalog::system());
    ctx.set_clock(*when(now).datetime());
  }
  // Builds the line "what op target"; the operator is looked up by name, and value() throws if the
  // name is unknown. A declining stage gives nullopt, otherwise exactly one element is expected.
  std::optional<Value> count(const Value& what, const char* op, const Value& target) {
    const TimeUntilStage stage(functions, chain);
    TokenLine line({{"what", what}, {op, Value{}.with_op(op::op_of_name(op).value())}, {"target", target}});
    std::optional<model::ElementList> out = stage.eval(line.list(), ctx);
    if (!out) return std::nullopt;
    EXPECT_EQ(out->size(), 1u);
    return (*out)[0].value;
  }
};

// The number text must parse, since the parse result is dereferenced unchecked.
Value qty(std::string_view n, std::string unit) { return Value{}.with_number(*Decimal::parse(n)).with_unit(std::move(unit)); }

TEST(TimeUntilStageTest, CountsFromNowOrFromToday) {
  // Now is 2024-06-01 15:30.
  Counting c(at(2024, 6, 1, hours{15}, minutes{30}));
  const Value days = Value{}.with_unit("day"), weeks = Value{}.with_unit("week"), hrs = Value{}.with_unit("hr");
  const Value clock = Value{}.with_func("now");
  // To a date: from today, whatever the hour.
  EXPECT_EQ(c.count(days, "until", when(at(2024, 6, 15))), qty("14", "day"));
  EXPECT_EQ(c.count(weeks, "until", when(at(2024, 6, 15))), qty("2", "week"));
  EXPECT_EQ(c.count(days, "since", when(at(2024, 1, 1))), qty("152", "day"));
  // To a time: from now.
  EXPECT_EQ(c.count(clock, "until", when(at(2024, 6, 1, hours{17}))), qty("90", "min"));
  EXPECT_EQ(c.count(hrs, "until", when(at(2024, 6, 1, hours{17}))), qty("1.5", "hr"));
  EXPECT_EQ(c.count(clock, "since", when(at(2024, 6, 1, hours{13}))), qty("2.5", "hr"));
  // Not counts: a quantity, another function, a unit that is no time.
  EXPECT_FALSE(c.count(qty("5", "day"), "until", when(at(2024, 6, 15))));
  EXPECT_FALSE(c.count(Value{}.with_func("sqrt"), "until", when(at(2024, 6, 15))));
  std::optional<Value> mass = c.count(Value{}.with_unit("kgram"), "until", when(at(2024, 6, 15)));
  ASSERT_TRUE(mass);
  EXPECT_EQ(mass->error_kind(), ErrorKind::IncompatibleUnits);
}

}  // namespace
}  // namespace ravix::stages
