#include "matcher/sequence.h"

#include <unordered_map>

#include "matcher/combinators.h"

namespace ravix::matcher {

// Merging is associative, so extending the partial results item by item, in
// order, yields the combinations in the order of the nested definition: by
// the first item's match, then the second's, and so on.
std::vector<Match> Sequence::matches(const text::ElementList& list, size_t pos) const {
  if (items_.empty()) return {Match{{}, pos, pos}};
  std::vector<Match> partial = items_.front()->matches(list, pos);
  for (size_t j = 1; j < items_.size() && !partial.empty(); ++j) {
    // Several partial results may end at the same element.
    std::unordered_map<size_t, std::vector<Match>> item_matches;
    std::vector<Match> next;
    for (const Match& m : partial) {
      auto [it, fresh] = item_matches.try_emplace(m.end);
      if (fresh) it->second = items_[j]->matches(list, m.end);
      for (const Match& a : it->second) {
        next.push_back(m);
        next.back().merge(a);
      }
    }
    partial = std::move(next);
  }
  return partial;
}

std::optional<Match> Sequence::longest(const text::ElementList& list, size_t pos) const {
  if (items_.empty()) return Match{{}, pos, pos};
  return longest_from(0, list, pos);
}

// The results that start with one match of this item form one block of the
// result order, so the last longest result is found per block; only the last
// item needs no enumeration at all.
std::optional<Match> Sequence::longest_from(size_t item, const text::ElementList& list, size_t pos) const {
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
