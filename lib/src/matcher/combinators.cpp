#include "matcher/combinators.h"

#include <algorithm>
#include <functional>

namespace ravix::matcher {

AnyOf::AnyOf(std::vector<MatcherPtr> items) : items_(std::move(items)) {
  single_ = std::all_of(items_.begin(), items_.end(), [](const MatcherPtr& m) { return m->single(); });
  for (const MatcherPtr& item : items_) {
    const std::optional<model::Name> op = item->only_op();
    if (!op) {
      ops_.clear();
      break;
    }
    ops_.push_back(op->view().data());
  }
  std::sort(ops_.begin(), ops_.end(), std::less<const char*>());
}

bool AnyOf::may_match(const model::ElementList& list, size_t pos) const {
  return std::any_of(items_.begin(), items_.end(), [&](const MatcherPtr& m) { return m->may_match(list, pos); });
}

size_t AnyOf::ways_at(const model::ElementList& list, size_t pos) const {
  if (!ops_.empty()) {
    const std::optional<model::Name> op = pos < list.size() ? list[pos].value.op_name() : std::nullopt;
    if (!op) return 0;
    const auto [first, last] = std::equal_range(ops_.begin(), ops_.end(), op->view().data(), std::less<const char*>());
    return static_cast<size_t>(last - first);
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
