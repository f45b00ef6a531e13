#pragma once
// The places where a list may be split at an operator: every operator with a
// precedence that has an operand on both sides. An operator at either end or
// right after another operator is a sign (3 * -4), not a split point.

#include <memory>

#include "matcher/matcher.h"
#include "op/op_registry.h"

namespace ravix::op {

class SplitOpMatcher final : public matcher::Matcher {
 public:
  explicit SplitOpMatcher(std::shared_ptr<const OpRegistry> registry);

  std::vector<matcher::Match> matches(const text::ElementList& list, size_t pos) const override;

 private:
  std::shared_ptr<const OpRegistry> registry_;
  // The registry is filled after the stages are built, so the operator
  // names are checked against it at match time.
  matcher::MatcherPtr any_op_;
};

}  // namespace ravix::op
