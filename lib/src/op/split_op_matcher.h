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
  // The split points from `pos` on with their precedence, in order: what
  // the split stage needs, without a match object per operator.
  std::vector<std::pair<size_t, uint32_t>> split_points(const text::ElementList& list, size_t pos) const;

 private:
  // The registry is filled after the stages are built, so the operator
  // names are checked against it at match time.
  std::shared_ptr<const OpRegistry> registry_;
};

}  // namespace ravix::op
