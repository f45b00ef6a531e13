// Every way a line can fail says which piece failed and, where the
// vocabulary has something close, what would work.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "calc/line_diagnosis.h"
#include "ravix/calculator.h"
#include "ravix/error.h"

namespace ravix {
namespace {

LineResult compute_one(const Calculator& calc, const std::string& line) {
  std::vector<LineResult> results = calc.compute({{line}, std::nullopt});
  return results.at(0);
}

// One input for each kind a line can end in, with the reason shown.
TEST(ReasonsTest, EveryKindOfErrorNamesWhatFailed) {
  Calculator calc(CalcConfig{});
  calc.apply_rates(R"({"rates": {"USD": 1}})");
  struct Case {
    const char* line;
    ErrorKind kind;
    const char* message;
  };
  const Case cases[] = {
      {"1 / 0", ErrorKind::DivisionByZero, "division by zero"},
      {"1e10000 * 10", ErrorKind::Overflow, "number too large"},  // past the exponent range
      {"1e10001", ErrorKind::InvalidNumber, "number cannot be held"},
      {"5.5!", ErrorKind::NotAnInteger, "not an integer"},
      {"sqrt(-1)", ErrorKind::OutOfDomain, "argument out of range"},
      {"5 kg + 3 m", ErrorKind::IncompatibleUnits, "incompatible units kg and m"},
      {"10 lbz in kg", ErrorKind::UnknownUnit, "unknown unit `lbz` (did you mean `lb`, `lbf` or `lbm`?)"},  // lbs is a word of the pound
      {"sqrtt(4)", ErrorKind::UnknownFunction, "unknown function `sqrtt` (did you mean `sqrt`?)"},
      {"30 USD in EUR", ErrorKind::NoExchangeRates, "no exchange rates for EUR"},
      {"2024-02-30", ErrorKind::InvalidDate, "invalid date or time"},
      {"16 4", ErrorKind::MissingOperator, "two values with no operator between them: 16 and 4"},
      {"* 5", ErrorKind::MissingOperand, "a value is missing: nothing before `*`"},
      {"2 + * 3", ErrorKind::MissingOperand, "a value is missing: nothing between `+` and `*`"},
      {"in km", ErrorKind::MissingOperand, "a value is missing: nothing before `in`"},
      {"total =", ErrorKind::MissingOperand, "a value is missing: nothing after `=`"},
      {"%", ErrorKind::MissingOperand, "a value is missing: no number before `%`"},
      {"sqrt", ErrorKind::MissingArgument, "no argument for `sqrt` (write sqrt(x))"},
      {"max()", ErrorKind::MissingArgument, "no argument for `max` (write max(x))"},
      {"(2 + 3", ErrorKind::UnbalancedParentheses, "unbalanced parentheses: `(` is never closed"},
      {"2024-01-01 * 3", ErrorKind::UnsupportedOperation, "cannot apply `*` to a date (only + and - move one)"},
      {"20 of 50", ErrorKind::UnsupportedOperation, "cannot apply `of` to a number (write 20% of 50)"},
      {"kilomter", ErrorKind::NothingToCompute, "nothing to compute in `kilomter` (did you mean `kilometer`?)"},
      {"hello", ErrorKind::NothingToCompute, "nothing to compute in `hello`"},
  };
  for (const Case& c : cases) {
    const LineResult r = compute_one(calc, c.line);
    EXPECT_FALSE(r.result) << c.line << ": " << r.result.value_or("");
    ASSERT_TRUE(r.error) << c.line;
    EXPECT_EQ(r.error->kind, c.kind) << c.line << ": " << r.error->message();
    EXPECT_EQ(r.error->message(), c.message) << c.line;
  }
}

// The limits of a line's work and depth, and a zone the database lacks,
// come from elsewhere than the tokens; their reasons still name them.
TEST(ReasonsTest, LimitsAndZonesSayWhich) {
  Calculator calc(CalcConfig{});
  std::string chained = "1";
  for (int i = 0; i < 4000; ++i) chained += "+1";
  const LineResult work = compute_one(calc, chained);
  ASSERT_TRUE(work.error);
  EXPECT_TRUE(work.error->kind == ErrorKind::TooMuchWork || work.error->kind == ErrorKind::TooDeep)
      << work.error->message();
  const LineResult zone = compute_one(calc, "now in Europe/Berln");
  ASSERT_TRUE(zone.error);
  if (zone.error->kind == ErrorKind::UnknownZone)  // without zone rules the reason says that instead
    EXPECT_EQ(zone.error->message(), "unknown time zone `Europe/Berln` (did you mean `Europe/Berlin`?)");
  else
    EXPECT_EQ(zone.error->kind, ErrorKind::ZoneRulesUnavailable);
}

// A suggestion is only offered when a word is near; it never replaces the
// word in the computation (the line stays an error).
TEST(ReasonsTest, SuggestionsComeFromNearWordsOnly) {
  EXPECT_EQ(calc::edit_distance("lbs", "lb"), 1u);
  EXPECT_EQ(calc::edit_distance("teh", "the"), 1u);
  EXPECT_EQ(calc::edit_distance("kilomter", "kilometer"), 1u);
  EXPECT_EQ(calc::edit_distance("abc", ""), 3u);
  // Names longer than the rows kept on the stack.
  const std::string long_name(80, 'a');
  EXPECT_EQ(calc::edit_distance(long_name + "xy", long_name + "yx"), 1u);
  EXPECT_EQ(calc::edit_distance("b" + long_name, long_name + "bc"), 3u);
  Calculator calc(CalcConfig{});
  const LineResult far = compute_one(calc, "5 zzqxj in kg");
  ASSERT_TRUE(far.error);
  EXPECT_EQ(far.error->kind, ErrorKind::UnknownUnit);
  EXPECT_TRUE(far.error->hint.empty()) << far.error->hint;
}

// Ctrl-C reaches the line through a flag: the line being computed stops
// with its own reason; the variables set before it stay, and the next line
// (with the flag cleared) computes normally.
TEST(InterruptTest, AFlagStopsTheLineAndKeepsTheSession) {
  Calculator calc(CalcConfig{});
  std::atomic<bool> stop{false};
  std::unique_ptr<Calculator::Session> session = calc.open_session(std::nullopt);
  session->set_cancel_flag(&stop);
  EXPECT_EQ(session->compute("price = 12").result, "12");
  stop = true;
  const LineResult stopped = session->compute("price = 2 + 3");
  ASSERT_TRUE(stopped.error);
  EXPECT_EQ(stopped.error->kind, ErrorKind::Interrupted);
  EXPECT_EQ(stopped.error->message(), "interrupted");
  stop = false;
  EXPECT_EQ(session->compute("price * 2").result, "24");
}

// A flag set while a long line runs stops it well before its end.
TEST(InterruptTest, ALongLineStopsSoonAfterTheFlag) {
  Calculator calc(CalcConfig{});
  std::string line;
  // Just under the work limit (65,536 bytes other than blanks): a line past
  // it is refused before any work, with nothing left to interrupt.
  for (int i = 0; i < 21000; ++i) line += "5 km ";
  std::atomic<bool> stop{false};
  std::unique_ptr<Calculator::Session> session = calc.open_session(std::nullopt);
  session->set_cancel_flag(&stop);
  // The line takes tens of milliseconds; the flag comes early enough that
  // a loaded machine, slow to wake this thread, still sets it mid-line.
  std::thread interrupter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    stop = true;
  });
  const LineResult r = session->compute(line);
  interrupter.join();
  ASSERT_TRUE(r.error) << r.result.value_or("");
  EXPECT_EQ(r.error->kind, ErrorKind::Interrupted);
}

}  // namespace
}  // namespace ravix
