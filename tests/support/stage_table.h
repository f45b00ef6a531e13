#pragma once
// Runs one evaluation stage over a table of token lines: each row gives the
// tokens and what the stage's list should read as (through a describe
// function of the test's choosing), or nullptr when the stage must not
// apply. A failing row is reported with its line, and the other rows still
// run.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pipeline/eval_context.h"
#include "pipeline/evaluator.h"
#include "support/token_line.h"

namespace ravix::testing {

struct StageCase {
  std::vector<Token> tokens;
  const char* result;  // nullptr: the stage does not apply
};

template <class Describe>
void expect_stage_cases(const pipeline::Evaluator& stage, pipeline::EvalContext& ctx,
                        const std::vector<StageCase>& cases, Describe describe) {
  for (const StageCase& c : cases) {
    TokenLine line(c.tokens);
    std::optional<model::ElementList> out = stage.eval(line.list(), ctx);
    if (!c.result) {
      EXPECT_FALSE(out.has_value()) << line.text() << ": gave " << describe(*out);
    } else if (!out) {
      ADD_FAILURE() << line.text() << ": the stage did not apply";
    } else {
      EXPECT_EQ(describe(*out), c.result) << line.text();
    }
  }
}

}  // namespace ravix::testing
