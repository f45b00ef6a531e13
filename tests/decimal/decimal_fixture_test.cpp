// Checks Decimal against the reference cases of fixtures/arith.txt, written by
// gen_fixtures.py from an independent model of the scale and rounding rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "decimal/decimal_ops.h"

#ifndef RAVIX_TEST_DATA_DIR
// Used only when the build does not set the data directory.
#define RAVIX_TEST_DATA_DIR "tests"
#endif

namespace ravix::decimal::test {
namespace {

const std::string kFixturePath = std::string(RAVIX_TEST_DATA_DIR) + "/decimal/fixtures/arith.txt";
// The parameterised test runs once for each name here; a fixture case whose op is not in this list
// is caught by EveryOperationIsChecked.
const std::vector<std::string> kOps = {"add", "sub", "mul", "div",   "rem", "parse", "parse_scientific",
                                       "sqrt", "ln", "exp", "log10", "pow"};

struct FixtureCase {
  int line = 0;
  std::string op;
  std::vector<std::string> args;
  std::string expected;
};

// Every case of the fixture; empty when the file is missing or has no cases.
const std::vector<FixtureCase>& fixture_cases() {
  // A function-local static, so the file is read and split once and shared by every test.
  static const std::vector<FixtureCase> cases = [] {
    std::vector<FixtureCase> out;
    std::ifstream in(kFixturePath);
    std::string text;
    // line counts every physical line, including blank and # comment lines, so error messages
    // point at the right line of the file.
    for (int line = 1; std::getline(in, text); ++line) {
      if (text.empty() || text[0] == '#') continue;
      std::istringstream fields(text);
      FixtureCase c{line, {}, {}, {}};
      fields >> c.op;
      // All fields after the op are collected, and the last one is then moved out as the expected
      // text; a line with only an op is skipped.
      for (std::string f; fields >> f;) c.args.push_back(f);
      if (c.args.empty()) continue;
      c.expected = c.args.back();
      c.args.pop_back();
      out.push_back(std::move(c));
    }
    return out;
  }();
  return cases;
}

class DecimalFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(DecimalFixture, MatchesReference) {
  const std::string& op = GetParam();
  const auto& cases = fixture_cases();
  // A missing file would otherwise pass with no checks.
  ASSERT_FALSE(cases.empty()) << "missing or empty fixture " << kFixturePath;
  size_t checked = 0;
  for (const auto& c : cases) {
    if (c.op != op) continue;
    ++checked;
    std::string call = c.op;
    for (const auto& a : c.args) call += " " + a;
    const auto got = run_op(c.op, c.args);
    ASSERT_TRUE(got.has_value()) << "arith.txt:" << c.line << ": malformed case: " << call;
    // expected_text maps the fixture's failure words onto "fails", which is what run_op prints for
    // an empty result.
    EXPECT_EQ(*got, expected_text(c.expected)) << "arith.txt:" << c.line << ": " << call;
  }
  // An op with no cases in the file fails here, so it is not silently skipped.
  EXPECT_GT(checked, 0u) << "no '" << op << "' cases in " << kFixturePath;
}

// The generator names each instance after its op, so failures read as
// Ops/DecimalFixture.MatchesReference/div.
INSTANTIATE_TEST_SUITE_P(Ops, DecimalFixture, ::testing::ValuesIn(kOps),
                         [](const auto& info) { return info.param; });

// A case of an operation outside kOps would silently go unchecked.
TEST(DecimalFixtureFile, EveryOperationIsChecked) {
  const auto& cases = fixture_cases();
  ASSERT_FALSE(cases.empty()) << "missing or empty fixture " << kFixturePath;
  for (const auto& c : cases) {
    EXPECT_NE(std::find(kOps.begin(), kOps.end(), c.op), kOps.end())
        << "arith.txt:" << c.line << ": unknown operation " << c.op;
  }
}

}  // namespace
}  // namespace ravix::decimal::test
