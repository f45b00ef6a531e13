#include "op/split_op_matcher.h"

#include <algorithm>

namespace ravix::op {

SplitOpMatcher::SplitOpMatcher(std::shared_ptr<const OpRegistry> registry)
    : registry_(std::move(registry)) {}

std::vector<matcher::Match> SplitOpMatcher::matches(const text::ElementList& list, size_t pos) const {
  std::vector<matcher::Match> out;
  for (const auto& [at, precedence] : split_points(list, pos)) out.push_back(matcher::Match{{}, at, at + 1});
  return out;
}

std::vector<std::pair<size_t, uint32_t>> SplitOpMatcher::split_points(const text::ElementList& list,
                                                                      size_t pos) const {
  std::vector<std::pair<size_t, uint32_t>> out;
  for_each_split_point(list, pos, [&](size_t at, uint32_t precedence) { out.emplace_back(at, precedence); });
  return out;
}

}  // namespace ravix::op
