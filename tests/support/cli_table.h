#pragma once
// Runs ravix-cli over a table of (expression, printed answer) rows; a
// failing row is reported with its expression, and the other rows still run.
// expect_answers also checks the reason an error line gives on standard
// error, and passes options before the expression.

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "support/run_cli.h"

namespace ravix::testing {

struct CliCase {
  const char* expression;
  const char* printed;
};

inline void expect_printed(std::span<const CliCase> cases, const std::map<std::string, std::string>& env = {}) {
  for (const CliCase& c : cases) EXPECT_EQ(calc(c.expression, env), c.printed) << c.expression;
}

struct AnswerCase {
  const char* expression;
  const char* printed;
  const char* reason = nullptr;  // for "error": what standard error says
};

inline void expect_answers(std::initializer_list<AnswerCase> cases, const std::vector<std::string>& options = {}) {
  for (const AnswerCase& c : cases) {
    std::vector<std::string> args = options;
    args.push_back("--");  // an expression may start with a minus
    args.push_back(c.expression);
    const CliRun run = run_cli(args);
    EXPECT_EQ(run.status, 0) << c.expression;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.printed) << c.expression;
    if (c.reason) {
      EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.expression << ": " << run.err;
    }
  }
}

}  // namespace ravix::testing
