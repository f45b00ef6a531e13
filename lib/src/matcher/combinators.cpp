/*
 * AnyOf and AllOf combine child matchers at one position. AnyOf's constructor works out two
 * shortcuts: single_ when every child reports single(), and by_op_ with per-op counts when each
 * child names exactly one op. With by_op_, ways_at reads the table instead of asking each child.
 * AllOf requires every child to match at pos and merges their matches through push_unique.
 */
#include "matcher/combinators.h"

#include <algorithm>
#include <functional>

namespace ravix::matcher {

AnyOf::AnyOf(std::vector<MatcherPtr> items) : items_(std::move(items)) {
  single_ = std::all_of(items_.begin(), items_.end(), [](const MatcherPtr& m) { return m->single(); });
  // An empty AnyOf is not by_op_, so ways_at sums over no items and gives 0.
  by_op_ = !items_.empty();
  for (const MatcherPtr& item : items_) {
    const std::optional<op::Op> op = item->only_op();
    if (!op) {
      by_op_ = false;
      break;
    }
    // Two children for the same op count twice, so ways_at gives 2 for that op, as summing the
    // children would.
    ++op_ways_[static_cast<size_t>(*op)];
  }
}

bool AnyOf::may_match(const model::ElementList& list, size_t pos) const {
  return std::any_of(items_.begin(), items_.end(), [&](const MatcherPtr& m) { return m->may_match(list, pos); });
}

size_t AnyOf::ways_at(const model::ElementList& list, size_t pos) const {
  if (by_op_) {
    const std::optional<op::Op> op = pos < list.size() ? list[pos].value.op() : std::nullopt;
    // Past the end of the list, or on an element with no op, no child can match.
    return op ? op_ways_[static_cast<size_t>(*op)] : 0;
  }
  size_t ways = 0;
  for (const MatcherPtr& item : items_) ways += item->ways_at(list, pos);
  return ways;
}

std::vector<Match> AnyOf::matches(const model::ElementList& list, size_t pos) const {
  // Choices among element tests all match the same element: count them
  // instead of gathering each test's list.
  if (single_) return std::vector<Match>(ways_at(list, pos), Match{pos, pos + 1});
  std::vector<Match> out;
  for (const MatcherPtr& item : items_) {
    std::vector<Match> found = item->matches(list, pos);
    out.insert(out.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return out;
}

std::optional<Match> AnyOf::longest(const model::ElementList& list, size_t pos) const {
  // The items' results are concatenated, so a later item wins a tie.
  std::optional<Match> best;
  for (const MatcherPtr& item : items_) {
    std::optional<Match> m = item->longest(list, pos);
    // With >=, a later item replaces an earlier one of equal length.
    if (m && (!best || m->end >= best->end)) best = std::move(m);
  }
  return best;
}

bool AllOf::may_match(const model::ElementList& list, size_t pos) const {
  return std::all_of(items_.begin(), items_.end(), [&](const MatcherPtr& m) { return m->may_match(list, pos); });
}

std::vector<Match> AllOf::matches(const model::ElementList& list, size_t pos) const {
  std::vector<std::vector<Match>> per_item;
  per_item.reserve(items_.size());
  for (const MatcherPtr& item : items_) {
    per_item.push_back(item->matches(list, pos));
    // Stops at the first child with no match; the remaining children are not asked.
    if (per_item.back().empty()) return {};
  }
  std::vector<Match> out;
  for (std::vector<Match>& found : per_item)
    for (Match& m : found) push_unique(out, std::move(m));
  return out;
}

MatcherPtr any_of(std::vector<MatcherPtr> items) { return std::make_unique<AnyOf>(std::move(items)); }
MatcherPtr all_of(std::vector<MatcherPtr> items) { return std::make_unique<AllOf>(std::move(items)); }

}  // namespace ravix::matcher
