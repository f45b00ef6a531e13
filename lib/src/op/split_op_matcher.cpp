/*
 * Reports each split point as a one-element match over the operator alone, found by the same walk
 * the split stage uses.
 */
#include "op/split_op_matcher.h"

namespace ravix::op {

SplitOpMatcher::SplitOpMatcher(std::shared_ptr<const OpRegistry> registry)
    : registry_(std::move(registry)) {}

std::vector<matcher::Match> SplitOpMatcher::matches(const model::ElementList& list, size_t pos) const {
  std::vector<matcher::Match> out;
  for_each_split_point(list, pos, [&](size_t at, const OpRegistry::Split&) { out.push_back(matcher::Match{at, at + 1}); });
  return out;
}

}  // namespace ravix::op
