#pragma once
// Matchers built from other matchers.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "matcher/matcher.h"

namespace ravix::matcher {

// All matches of the first item, then all of the second, …; duplicates stay.
class AnyOf final : public Matcher {
 public:
  explicit AnyOf(std::vector<MatcherPtr> items);
  std::vector<Match> matches(const model::ElementList& list, size_t pos) const override;
  std::optional<Match> longest(const model::ElementList& list, size_t pos) const override;
  bool may_match(const model::ElementList& list, size_t pos) const override;
  bool single() const override { return single_; }
  size_t ways_at(const model::ElementList& list, size_t pos) const override;

 private:
  std::vector<MatcherPtr> items_;
  bool single_;  // every item is single
  // When every item tests for one operator: how many items test for each
  // operator (an element's ways are the count of its operator).
  bool by_op_ = false;
  std::array<uint8_t, op::kOpCount> op_ways_{};
};

// Nothing unless every item matches; then the matches of all items in item
// order, each distinct match once.
class AllOf final : public Matcher {
 public:
  explicit AllOf(std::vector<MatcherPtr> items) : items_(std::move(items)) {}
  std::vector<Match> matches(const model::ElementList& list, size_t pos) const override;
  bool may_match(const model::ElementList& list, size_t pos) const override;

 private:
  std::vector<MatcherPtr> items_;
};

MatcherPtr sequence(std::vector<MatcherPtr> items);
MatcherPtr any_of(std::vector<MatcherPtr> items);
MatcherPtr all_of(std::vector<MatcherPtr> items);
MatcherPtr repeat(std::optional<size_t> min_count, MatcherPtr inner);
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
