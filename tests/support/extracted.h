#pragma once
// What one extractor finds in a line: each finding's text and value, with a
// check that it marks its text as one part of the expected kind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "support/token_line.h"

namespace ravix::testing {

struct Found {
  std::string text;
  model::Value value;
  model::Priority priority = 0;
  bool operator==(const Found&) const = default;
};

inline std::vector<Found> found_by(const pipeline::Evaluator& extractor, const std::string& line, model::AttrKind kind) {
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx(none);
  std::optional<model::ElementList> out = extractor.eval(whole_line(line), ctx);
  EXPECT_TRUE(out);
  std::vector<Found> found;
  if (!out) return found;
  for (const model::Element& e : *out) {
    EXPECT_EQ(e.attr_text.attrs().size(), 1u);
    EXPECT_EQ(e.attr_text.attrs()[0].kind, kind);
    found.push_back({std::string(e.attr_text.range().as_str()), e.value, e.priority});
  }
  return found;
}

}  // namespace ravix::testing
