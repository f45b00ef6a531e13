#pragma once
// Matchers built from other matchers.

#include <optional>
#include <vector>

#include "matcher/matcher.h"

namespace ravix::matcher {

MatcherPtr sequence(std::vector<MatcherPtr> items);
MatcherPtr any_of(std::vector<MatcherPtr> items);
MatcherPtr all_of(std::vector<MatcherPtr> items);
MatcherPtr repeat(std::optional<size_t> min_count, MatcherPtr inner);
MatcherPtr group(uint32_t id, MatcherPtr inner);
MatcherPtr finder(MatcherPtr inner);

// Convenience for building vectors of move-only matchers:
// seq(has_number(), is_op("+"), has_number())
template <typename... M>
std::vector<MatcherPtr> list(M&&... m) {
  std::vector<MatcherPtr> v;
  (v.push_back(std::forward<M>(m)), ...);
  return v;
}

}  // namespace ravix::matcher
