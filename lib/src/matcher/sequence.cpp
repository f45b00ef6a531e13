#include "matcher/sequence.h"

#include <algorithm>
#include <unordered_map>

#include "matcher/combinators.h"

namespace ravix::matcher {

namespace {
// Distinct partial ends searched one by one before a hash index is built.
constexpr size_t kScanned = 8;
}  // namespace

Sequence::Sequence(std::vector<MatcherPtr> items) : items_(std::move(items)) {
  all_single_ = std::all_of(items_.begin(), items_.end(), [](const MatcherPtr& m) { return m->single(); });
}

size_t Sequence::single_ways(const model::ElementList& list, size_t pos) const {
  size_t ways = 1;
  for (size_t i = 0; i < items_.size() && ways != 0; ++i) ways *= items_[i]->ways_at(list, pos + i);
  return ways;
}

// Merging is associative, so extending the partial results item by item, in
// order, yields the combinations in the order of the nested definition: by
// the first item's match, then the second's, and so on.
std::vector<Match> Sequence::matches(const model::ElementList& list, size_t pos) const {
  if (items_.empty()) return {Match{pos, pos}};
  // A run of element tests: every combination is the same match, once per
  // combination, so only their number needs working out.
  if (all_single_) return std::vector<Match>(single_ways(list, pos), Match{pos, pos + items_.size()});
  if (!items_.front()->may_match(list, pos)) return {};
  std::vector<Match> partial = items_.front()->matches(list, pos);
  for (size_t j = 1; j < items_.size() && !partial.empty(); ++j) {
    // Several partial results may end at the same element. There are
    // seldom more than a few, so they are searched in turn; a hash index
    // takes over on a long run, where that search would be quadratic.
    std::vector<std::pair<size_t, std::vector<Match>>> item_matches;
    std::unordered_map<size_t, size_t> index;
    std::vector<Match> next;
    for (const Match& m : partial) {
      size_t at = item_matches.size();
      if (item_matches.size() <= kScanned) {
        for (size_t e = 0; e < item_matches.size(); ++e)
          if (item_matches[e].first == m.end) at = e;
      } else {
        if (index.empty())
          for (size_t e = 0; e < item_matches.size(); ++e) index.emplace(item_matches[e].first, e);
        if (auto found = index.find(m.end); found != index.end()) at = found->second;
      }
      if (at == item_matches.size()) {
        item_matches.emplace_back(m.end, items_[j]->matches(list, m.end));
        if (!index.empty()) index.emplace(m.end, at);
      }
      for (const Match& a : item_matches[at].second) {
        next.push_back(m);
        next.back().merge(a);
      }
    }
    partial = std::move(next);
  }
  return partial;
}

std::optional<Match> Sequence::first(const model::ElementList& list, size_t pos) const {
  // A run of element tests has one match however many ways lead to it.
  if (all_single_) {
    if (single_ways(list, pos) == 0) return std::nullopt;
    return Match{pos, pos + items_.size()};
  }
  return Matcher::first(list, pos);
}

std::optional<Match> Sequence::longest(const model::ElementList& list, size_t pos) const {
  if (items_.empty()) return Match{pos, pos};
  if (all_single_) {
    if (single_ways(list, pos) == 0) return std::nullopt;
    return Match{pos, pos + items_.size()};
  }
  if (!items_.front()->may_match(list, pos)) return std::nullopt;
  return longest_from(0, list, pos);
}

// The results that start with one match of this item form one block of the
// result order, so the last longest result is found per block; only the last
// item needs no enumeration at all.
std::optional<Match> Sequence::longest_from(size_t item, const model::ElementList& list, size_t pos) const {
  if (item + 1 == items_.size()) return items_[item]->longest(list, pos);
  std::optional<Match> best;
  for (Match& a : items_[item]->matches(list, pos)) {
    std::optional<Match> rest = longest_from(item + 1, list, a.end);
    if (!rest || (best && rest->end < best->end)) continue;
    a.merge(*rest);
    best = std::move(a);
  }
  return best;
}

MatcherPtr sequence(std::vector<MatcherPtr> items) { return std::make_unique<Sequence>(std::move(items)); }

}  // namespace ravix::matcher
