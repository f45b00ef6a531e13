/*
 * Tests the date layer: the hand-written naive date-time parser, the extractors that find dates
 * and times in a line of text, date_op arithmetic that moves a date-time by a duration or takes
 * two dates apart, and the DateOpStage that applies it to a token list. The small builders below
 * make Decimal numbers, numbers with a unit, and naive or zoned date-times. The Units fixture
 * registers the unit catalogue and a converter chain, which date_op is handed along with the
 * context's conversion environment. Three tests check a hand-written routine against the date
 * library's parser or the extractors' regex patterns, on many lines drawn from fixed random seeds,
 * so every run sees the same cases.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "date/date_op.h"
#include "date/naive_parse.h"
#include "extract/date_extractor.h"
#include "extract/datetime_extractor.h"
#include "locale/localizer.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "stages/date_op_stage.h"
#include "support/extracted.h"
#include "support/token_line.h"
#include "units/catalogue.h"
#include "units/unit_converter.h"

namespace ravix::date {
namespace {

using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::minutes;
using std::chrono::seconds;
using testing::Token;
using testing::TokenLine;
using model::DateTime;
using model::Value;

// Dereferences parse's result unchecked, so it is only for literals that are known to parse.
Decimal dec(std::string_view s) { return *Decimal::parse(s); }
// A plain number with no unit, as the calculator holds a bare value such as 90.
Value num(std::string_view s) { return Value{}.with_number(dec(s)); }
Value qty(std::string_view s, std::string unit) { return num(s).with_unit(std::move(unit)); }

// A local (zone-less) time from civil fields, built through the date library's local_days; for
// example, at(2024, 3, 1, hours{12}) is noon on that day.
model::NaiveDateTime at(int y, unsigned m, unsigned d, hours h = hours{0}, minutes min = minutes{0},
                       seconds s = seconds{0}) {
  return ::date::local_days{::date::year{y} / m / d} + h + min + s;
}
// With no zone name the date-time carries std::nullopt as its zone; the DateOp tests pass
// "Europe/Berlin" to check that the zone survives arithmetic.
Value when(model::NaiveDateTime t, std::optional<std::string> tz = std::nullopt) {
  return Value{}.with_datetime(DateTime{t, std::move(tz)});
}

// The calculator's units and their factors, for durations.
struct Units {
  locale::Localizer loc{std::nullopt};
  units::UnitManager manager;
  std::shared_ptr<units::UnitFactors> factors = std::make_shared<units::UnitFactors>();
  std::shared_ptr<units::ConverterChain> chain = std::make_shared<units::ConverterChain>();
  // ctx is built from none, so none is declared before ctx; members are constructed in declaration
  // order, so none already exists when ctx is made.
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx{none};

  // The catalogue fills the shared factors table first, and the converter is then given the same
  // shared pointer.
  Units() {
    units::register_catalogue(loc, manager, *factors);
    chain->add(std::make_unique<units::UnitConverter>(factors));
  }
};

// The machine's local date as the C library sees it.
::date::local_days c_library_today() {
  // localtime_r fills tm in the machine's zone; tm_year counts from 1900 and tm_mon from 0, hence
  // the two corrections below.
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return ::date::local_days{::date::year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday};
}

// Leap days, times without seconds and years longer than four digits must parse. Each malformed
// text, each impossible date or time, each format mismatch in either direction, and each year past
// the calendar must give nothing.
TEST(NaiveParseTest, WholeTextAndRealDatesOnly) {
  const char* full = "%Y-%m-%d %H:%M:%S";
  const char* no_seconds = "%Y-%m-%d %H:%M";
  EXPECT_EQ(parse_naive("2024-02-29 00:00:00", full), at(2024, 2, 29));
  EXPECT_EQ(parse_naive("2024-03-15 14:30", no_seconds), at(2024, 3, 15, hours{14}, minutes{30}));
  // The whole year, not its first four digits.
  EXPECT_EQ(parse_naive("12345-06-07 00:00:00", full), at(12345, 6, 7));
  // 32767 is the last year the date library's year type holds; the bad list checks that 32768 is
  // refused.
  EXPECT_EQ(parse_naive("32767-12-31 23:59", no_seconds), at(32767, 12, 31, hours{23}, minutes{59}));
  struct Bad {
    const char* text;
    const char* format;
  };
  const Bad bad[] = {
      {"2023-02-29 00:00:00", full},     {"2024-13-01 00:00:00", full}, {"2024-03-15 25:00", no_seconds},
      {"2024-03-15 14:60", no_seconds},  {"2024-03-15 14:30", full},    {"2024-03-15 14:30:05", no_seconds},
      {"2024-03-15 14:30:05 x", full},   {"", full},
      // Past the calendar's last year.
      {"32768-01-01 00:00:00", full},    {"99999999999999999999-01-01 00:00", no_seconds},
  };
  // The text and the format are streamed on failure, so the failing row is named.
  for (const Bad& b : bad) EXPECT_FALSE(parse_naive(b.text, b.format)) << b.text << " with " << b.format;
}

// Plain dates and times are read by hand; every one must read as the date
// library reads it, valid or not.
TEST(NaiveParseTest, PlainDatesReadAsTheLibraryReadsThem) {
  // The reference reader fails when the stream fails or when any character is left over, so
  // trailing text is rejected in the same way that parse_naive rejects it.
  auto by_library = [](const std::string& text, const char* format) -> std::optional<model::NaiveDateTime> {
    std::istringstream in{text};
    ::date::local_seconds t;
    in >> ::date::parse(format, t);
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return model::NaiveDateTime{t};
  };
  // A fixed seed makes the 3000 lines the same on every run.
  std::mt19937 rng(20261213);
  // Draws 0..most and pads it to two digits. field(14) spans months 00 to 14, field(33) spans
  // days, field(26) hours and field(62) minutes and seconds, so each range runs a little past the
  // valid one and out-of-range fields are tested too.
  auto field = [&](int most) {
    const int n = static_cast<int>(rng() % static_cast<unsigned>(most + 1));
    return std::string(n < 10 ? "0" : "") + std::to_string(n);
  };
  for (int round = 0; round < 3000; ++round) {
    // Even rounds add seconds and use the full format; odd rounds use the format without seconds.
    const bool seconds = round % 2 == 0;
    // 1000 + rng() % 9000 keeps the year at four digits, from 1000 to 9999.
    std::string text = std::to_string(1000 + rng() % 9000) + "-" + field(14) + "-" + field(33) + " " + field(26) +
                       ":" + field(62);
    if (seconds) text += ":" + field(62);
    const char* format = seconds ? "%Y-%m-%d %H:%M:%S" : "%Y-%m-%d %H:%M";
    // ASSERT stops at the first line where the two readers differ, so one failure does not flood
    // the log.
    ASSERT_EQ(parse_naive(text, format), by_library(text, format)) << text;
  }
}

using testing::Found;

// Runs the extractor over the line through testing::found_by with AttrKind::Number and returns
// what it found.
std::vector<Found> extract(const pipeline::Evaluator& extractor, const std::string& line) {
  return testing::found_by(extractor, line, model::AttrKind::Number);
}

TEST(DateExtractorTest, ReadsRealDatesAsMidnight) {
  const extract::DateExtractor extractor;
  const Value leap_day = when(at(2024, 2, 29));
  // The leap day is read as a date at midnight, and " + 1 day" after it is not part of the match.
  EXPECT_EQ(extract(extractor, "2024-02-29 + 1 day"), (std::vector<Found>{{"2024-02-29", leap_day, 100}}));
  // Impossible dates are invalid dates (they used to be read as numbers and
  // minus signs, a confident wrong answer).
  const Value invalid = Value::error(ErrorKind::InvalidDate);
  EXPECT_EQ(extract(extractor, "2023-02-29"), (std::vector<Found>{{"2023-02-29", invalid, 100}}));
  EXPECT_EQ(extract(extractor, "2024-13-01 or 2024-02-30"),
            (std::vector<Found>{{"2024-13-01", invalid, 100}, {"2024-02-30", invalid, 100}}));
  // Two dates on one line are found as two separate matches.
  EXPECT_EQ(extract(extractor, "from 2024-01-01 to 2024-12-31").size(), 2u);
  // A line with no date yields an empty list, not an error.
  EXPECT_EQ(extract(extractor, "5 + 3"), std::vector<Found>{});
}

// Lines whose digits are ASCII's are searched for dates by hand; the search
// must find exactly what the pattern finds.
TEST(DateExtractorTest, SearchByHandAgreesWithThePattern) {
  // The pieces mix a whole date, a date cut into parts, stray digits, hyphens, spaces, a letter, a
  // colon and a non-ASCII character, so joining them produces near-dates and dates glued to other
  // digits.
  const std::vector<std::string> pieces = {"2024-03-03", "2024", "-03-03", "20", "1", "0", "9",
                                           "-",          "03",   " ",      "x",  ":", "\u00E9"};
  std::mt19937 rng(20261214);
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    // rng() % 12 gives 0 to 11 pieces, so empty lines are tested as well.
    for (size_t n = rng() % 12; n > 0; --n) line += pieces[rng() % pieces.size()];
    std::vector<std::pair<size_t, size_t>> by_hand, by_pattern;
    // Both searches record (start, length) pairs in order, so the vectors match only when the same
    // spans are found in the same order.
    extract::find_dates_ascii(line, by_hand);
    for (const text::Regex::Match& m : extract::date_pattern().find_all(line)) by_pattern.emplace_back(m.start, m.len);
    ASSERT_EQ(by_hand, by_pattern) << "line '" << line << "'";
  }
}

// The same for times and dates with times, whose optional parts the
// pattern's search takes or leaves out until no digit or colon follows.
TEST(DatetimeExtractorTest, SearchByHandAgreesWithThePattern) {
  // Besides dates and times, the pieces include the T separator, a Z suffix and offsets written
  // with and without a colon, so the optional parts are cut off at every point.
  const std::vector<std::string> pieces = {"2024-03-15", "2024-03-15T14:30", "T14:30", "14:30", ":30", "T",
                                           " ",          "1",                "14",     ":",     "Z",   "+05:30",
                                           "+0530",      "-",                "05",     "x",     "\u00E9"};
  std::mt19937 rng(20261214);
  for (int round = 0; round < 40000; ++round) {
    std::string line;
    for (size_t n = rng() % 12; n > 0; --n) line += pieces[rng() % pieces.size()];
    std::vector<std::pair<size_t, size_t>> by_hand, by_pattern;
    extract::find_datetimes_ascii(line, by_hand);
    for (const text::Regex::Match& m : extract::datetime_pattern().find_all(line))
      by_pattern.emplace_back(m.start, m.len);
    ASSERT_EQ(by_hand, by_pattern) << "line '" << line << "'";
  }
}

TEST(DatetimeExtractorTest, TimesWithAndWithoutDate) {
  const extract::DatetimeExtractor extractor;
  // Builds the single expected match: the text, a date-time with no zone and the flag set to true,
  // and the fixed number 101 that every case of this extractor shows.
  auto one = [](std::string text, model::NaiveDateTime t) {
    return std::vector<Found>{{std::move(text), Value{}.with_datetime(DateTime{t, std::nullopt, true}), 101}};
  };
  EXPECT_EQ(extract(extractor, "2024-03-15 14:30 in UTC"),
            one("2024-03-15 14:30", at(2024, 3, 15, hours{14}, minutes{30})));
  EXPECT_EQ(extract(extractor, "2024-03-15 14:30:05"),
            one("2024-03-15 14:30:05", at(2024, 3, 15, hours{14}, minutes{30}, seconds{5})));
  // A time that does not exist is an invalid date (it used to be no time).
  EXPECT_EQ(extract(extractor, "25:00"), (std::vector<Found>{{"25:00", Value::error(ErrorKind::InvalidDate), 101}}));
  // A three-digit minute run is not a time at all, so nothing is found.
  EXPECT_EQ(extract(extractor, "12:345"), std::vector<Found>{});
  // A date with no time is not matched by this extractor.
  EXPECT_EQ(extract(extractor, "2024-03-15"), std::vector<Found>{});

  // A time alone is today's.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const ::date::local_days today = c_library_today();
    std::vector<Found> short_time = extract(extractor, "14:30");
    std::vector<Found> long_time = extract(extractor, "14:30:05");
    if (today != c_library_today()) continue;
    EXPECT_EQ(short_time, one("14:30", today + hours{14} + minutes{30}));
    EXPECT_EQ(long_time, one("14:30:05", today + hours{14} + minutes{30} + seconds{5}));
    break;
  }
}

TEST(DateOpTest, MovesByDurations) {
  Units u;
  // The 250 microseconds check that the sub-second part survives every move.
  const model::NaiveDateTime start = at(2024, 3, 1, hours{12}) + microseconds{250};
  struct Case {
    const char* what;
    const char* op;
    Value duration;
    model::NaiveDateTime expected;
  };
  // Worked spans: 306 days from 2024-03-01 are the days of March through December
  // (31+30+31+30+31+31+30+31+30+31), which reach 2025-01-01. 1.5 months is 1.5 × 30 = 45 days. 13
  // months back from March 2024 is February 2023.
  const Case cases[] = {
      {"a plain number counts as seconds", "+", num("90"), start + seconds{90}},
      {"one day", "-", qty("1", "day"), start - hours{24}},
      {"a week back", "-", qty("1", "week"), start - hours{24 * 7}},
      // Whole months and years move along the calendar (they used to be 30
      // and 365 days).
      {"a month is the next month's day", "+", qty("1", "month"), at(2024, 4, 1, hours{12}) + microseconds{250}},
      {"a year", "+", qty("1", "yr"), at(2025, 3, 1, hours{12}) + microseconds{250}},
      {"months back", "-", qty("13", "month"), at(2023, 2, 1, hours{12}) + microseconds{250}},
      {"a part of a month is still 30 days' part", "+", qty("1.5", "month"), start + hours{24 * 45}},
      {"minutes", "+", qty("150", "min"), start + minutes{150}},
      {"across the year's end", "+", qty("306", "day"), at(2025, 1, 1, hours{12}) + microseconds{250}},
      {"whole seconds written with a point", "+", num("2.000"), start + seconds{2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // op_of_name(...).value() throws on an unknown name; every name used here is "+" or "-".
    std::optional<Value> r = date_op(op::op_of_name(c.op).value(), when(start, "Europe/Berlin"), c.duration, *u.chain, u.ctx.conversion_env());
    // An empty result would mean the operation does not apply; it is checked first, and then the
    // value is compared.
    ASSERT_TRUE(r);
    // The zone of the date-time stays.
    EXPECT_EQ(*r, when(c.expected, "Europe/Berlin"));
  }
  // One day back from 2024-03-01 lands on the leap day.
  EXPECT_EQ(date_op(op::Op::Minus, when(at(2024, 3, 1)), qty("1", "day"), *u.chain, u.ctx.conversion_env()), when(at(2024, 2, 29)));
  // A calendar year is a year across a leap day too (a fixed 365 days fell
  // one day short), and a month clamps to the month's end.
  EXPECT_EQ(date_op(op::Op::Plus, when(at(2024, 1, 1)), qty("1", "yr"), *u.chain, u.ctx.conversion_env()), when(at(2025, 1, 1)));
  // January 31 plus one month clamps to the last day of February, which is the 29th in 2024.
  EXPECT_EQ(date_op(op::Op::Plus, when(at(2024, 1, 31)), qty("1", "month"), *u.chain, u.ctx.conversion_env()), when(at(2024, 2, 29)));
}

// An empty optional means "not date arithmetic"; a value that holds an error means the operation
// applies but fails.
TEST(DateOpTest, WhatDoesNotApplyAndWhatFails) {
  Units u;
  const Value start = when(at(2024, 3, 1));
  // Not date arithmetic: nothing.
  EXPECT_FALSE(date_op(op::Op::Plus, num("5"), num("90"), *u.chain, u.ctx.conversion_env()));
  EXPECT_FALSE(date_op(op::Op::Plus, start, qty("5", "kgram"), *u.chain, u.ctx.conversion_env()));
  EXPECT_FALSE(date_op(op::Op::Times, start, num("2"), *u.chain, u.ctx.conversion_env()));
  // Applies but fails: the line ends in an error.
  struct Failing {
    const char* what;
    const char* op;
    Value duration;
  };
  // 9223372036854775 and 9223372036854776 sit either side of 9223372036854775.807, which is the
  // int64 maximum divided by 1000. Forty thousand years back from 2024 passes year −32767, and
  // 480000 months are the same 40000 years forward.
  const Failing failing[] = {
      {"not whole seconds", "+", qty("1.5", "sec")},
      {"beyond the largest duration", "+", num("9223372036854776")},
      {"beyond the largest duration, backwards", "-", num("9223372036854776")},
      {"the largest duration leaves the calendar", "+", num("9223372036854775")},
      {"a duration that leaves the calendar backwards", "-", qty("40000", "yr")},
      {"calendar months that leave the calendar", "+", qty("480000", "month")},
  };
  // Each row must apply (a non-empty optional) and yield an error value.
  for (const Failing& f : failing) {
    SCOPED_TRACE(f.what);
    std::optional<Value> r = date_op(op::op_of_name(f.op).value(), start, f.duration, *u.chain, u.ctx.conversion_env());
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->is_error());
  }
}

TEST(DateOpEvalTest, DateTimeMustComeFirst) {
  Units u;
  const stages::DateOpStage evaluator(u.chain);
  const Value plus = Value{}.with_op(op::Op::Plus);
  // TokenLine pairs each token's text with its value; the stage sees them as one element list.
  TokenLine forward({{"2024-03-01", when(at(2024, 3, 1))}, {"+", plus}, {"1 day", qty("1", "day")}});
  // A successful eval folds the three elements into one.
  std::optional<model::ElementList> out = evaluator.eval(forward.list(), u.ctx);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 1u);
  EXPECT_EQ((*out)[0].value, when(at(2024, 3, 2)));

  TokenLine backward({{"1", num("1")}, {"+", plus}, {"2024-03-01", when(at(2024, 3, 1))}});
  // With the number before the date nothing applies, so the stage gives nothing.
  EXPECT_FALSE(evaluator.eval(backward.list(), u.ctx));
  // The difference of two dates is the days between them (it used to be
  // left uncomputed, and the line showed the first date).
  TokenLine difference({{"2024-03-01", when(at(2024, 3, 1))}, {"-", Value{}.with_op(op::Op::Minus)}, {"2024-01-01", when(at(2024, 1, 1))}});
  out = evaluator.eval(difference.list(), u.ctx);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 1u);
  // 2024-01-01 to 2024-03-01 is 31 days of January plus 29 of leap February, which is 60 days,
  // given as a quantity in days.
  EXPECT_EQ((*out)[0].value, qty("60", "day"));
  TokenLine sum({{"2024-03-01", when(at(2024, 3, 1))}, {"+", plus}, {"2024-01-01", when(at(2024, 1, 1))}});
  // Adding two dates has no meaning, so nothing applies.
  EXPECT_FALSE(evaluator.eval(sum.list(), u.ctx));
}

}  // namespace
}  // namespace ravix::date
