#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ravix/calculator.h"

namespace ravix {
namespace {

// Results of one compute call, "none" for a line without a result.
std::vector<std::string> compute(const Calculator& calc, std::vector<std::string> lines) {
  std::vector<std::string> out;
  for (const LineResult& r : calc.compute(ComputeRequest{std::move(lines), std::nullopt}))
    out.push_back(r.result.value_or("none"));
  return out;
}

class VariablesCalcTest : public ::testing::Test {
 protected:
  Calculator calc_{CalcConfig{}};
};

TEST_F(VariablesCalcTest, LinesOfOneRequestShareVariables) {
  struct Case {
    std::vector<std::string> lines, results;
  };
  for (const Case& c : std::vector<Case>{
           {{"price = 2", "price * 3"}, {"2", "6"}},
           {{"price is 4", "price + 1"}, {"4", "5"}},
           {{"my rate = 5", "my rate * 2"}, {"5", "10"}},
           {{"tax = rate = 3", "tax + rate"}, {"3", "6"}},
           {{"rate = 3", "Rate * RATE"}, {"3", "9"}},
           {{"total = 2", "total = total + 1", "total"}, {"2", "3", "3"}},
           {{"price = 1 / 0", "price * 2"}, {"none", "none"}},
           {{"p = 3", "p = 4 p"}, {"3", "12"}},  // a number before a variable multiplies it (was 4)
           {{"10", "20", "prev"}, {"10", "20", "20"}},
           {{"10", "20", "cnt"}, {"10", "20", "2"}},
           {{"10", "20", "avg"}, {"10", "20", "15"}},
           {{"10", "20", "sum", "sum"}, {"10", "20", "30", "60"}},
           {{"10", "20", "sum", "cnt"}, {"10", "20", "30", "3"}},
           {{"10", "20", "sum", "avg"}, {"10", "20", "30", "20"}},
           {{"prev"}, {"none"}},
           {{"(2 + 3) * 4", "cnt", "sum"}, {"20", "1", "21"}},
           // A line that fails leaves the aggregates as they were.
           {{"10", "1 / 0", "cnt"}, {"10", "none", "1"}},
           // A blank line starts the sum afresh; the average follows the sum.
           {{"10", "20", "", "30", "50", "avg", "cnt"}, {"10", "20", "none", "30", "50", "40", "6"}},
           {{"10", "1 / 0", "prev"}, {"10", "none", "10"}},
           {{"10", "1 / 0", "sum"}, {"10", "none", "10"}},
       }) {
    std::string shown;
    for (const auto& l : c.lines) shown += l + " | ";
    EXPECT_EQ(compute(calc_, c.lines), c.results) << shown;
  }
}

TEST_F(VariablesCalcTest, SumAcrossUnitsOfDifferentDimensionsReadsAsItsError) {
  // The failed sum is read back with the units it failed on by the next
  // line; the line after it starts the sum afresh, whether or not it reads
  // a variable.
  struct Case {
    std::vector<std::string> lines;
    std::string last;
  };
  for (const Case& c : std::vector<Case>{
           {{"5 km", "3 kg", "sum"}, "incompatible units km and kg"},
           {{"5 km", "3 kg", "sum + 1"}, "incompatible units km and kg"},
           {{"2 h", "30 min", "1 acre", "sum"}, "incompatible units min and acre"},
           {{"5 km", "3 kg", "avg"}, "cannot compute this line"},
           {{"5 km", "3 kg", "prev", "sum"}, "cannot compute this line"},
           {{"5 km", "2 m", "3 kg", "x = 4", "sum"}, "cannot compute this line"},
           {{"5 km", "3 kg", "7", "8", "sum"}, "8"},
       }) {
    const std::vector<LineResult> results = calc_.compute(ComputeRequest{c.lines, std::nullopt});
    ASSERT_EQ(results.size(), c.lines.size());
    const LineResult& last = results.back();
    const std::string got = last.result ? *last.result : last.error ? last.error->message() : "none";
    EXPECT_EQ(got, c.last) << c.lines.front() << " … " << c.lines.back();
  }
}

TEST_F(VariablesCalcTest, VariablesDoNotOutliveTheirRequest) {
  EXPECT_EQ(compute(calc_, {"price = 2"}), std::vector<std::string>{"2"});
  EXPECT_EQ(compute(calc_, {"price * 3"}), std::vector<std::string>{"none"});
  EXPECT_EQ(compute(calc_, {"sum"}), std::vector<std::string>{"none"});
  // Requests with more different sets of names in turn than are kept ready:
  // each sees its own names only.
  const std::vector<std::string> names = {"apple", "pear", "plum", "fig", "lime", "kiwi"};
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string other = names[(i + 1) % names.size()];
      EXPECT_EQ(compute(calc_, {names[i] + " = 7", names[i] + " * 2", other + " * 2"}),
                (std::vector<std::string>{"7", "14", "none"}))
          << names[i];
    }
  }
}

TEST_F(VariablesCalcTest, HighlightSegments) {
  struct Case {
    std::string line;
    std::vector<HighlightSegment> segments;
  };
  for (const Case& c : std::vector<Case>{
           {"price = 3", {{"price ", "Var"}, {"=", "Op"}, {" ", ""}, {"3", "Number"}}},
           {"5 apples + 3 pears",
            {{"5", "Number"}, {" apples ", ""}, {"+", "Op"}, {" ", ""}, {"3", "Number"}, {" pears", ""}}},
           {"(2 + 3) * 4",
            {{"(", "Op"},
             {"2", "Number"},
             {" ", ""},
             {"+", "Op"},
             {" ", ""},
             {"3", "Number"},
             {")", "Op"},
             {" ", ""},
             {"*", "Op"},
             {" ", ""},
             {"4", "Number"}}},
           {"only words", {{"only words", ""}}},
       }) {
    std::vector<LineResult> r = calc_.compute(ComputeRequest{{c.line}, std::nullopt});
    EXPECT_EQ(r[0].segments, c.segments) << c.line;
  }

  // A known variable is highlighted where it is used.
  std::vector<LineResult> r = calc_.compute(ComputeRequest{{"rate = 2", "rate * 4"}, std::nullopt});
  EXPECT_EQ(r[1].result, "8");
  EXPECT_EQ(r[1].segments, (std::vector<HighlightSegment>{{"rate", "Var"}, {" ", ""}, {"*", "Op"}, {" ", ""}, {"4", "Number"}}));
}

}  // namespace
}  // namespace ravix
