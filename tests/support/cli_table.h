#pragma once
// Runs ravix-cli over a table of (expression, printed answer) rows; a
// failing row is reported with its expression, and the other rows still run.

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>

#include "support/run_cli.h"

namespace ravix::testing {

struct CliCase {
  const char* expression;
  const char* printed;
};

inline void expect_printed(std::span<const CliCase> cases, const std::map<std::string, std::string>& env = {}) {
  for (const CliCase& c : cases) EXPECT_EQ(calc(c.expression, env), c.printed) << c.expression;
}

}  // namespace ravix::testing
