#include "matcher/matcher.h"

#include <algorithm>

namespace ravix::matcher {

void Match::merge(const Match& b) {
  end = b.end;
  for (const auto& [id, ranges] : b.captures) {
    auto& mine = captures[id];
    mine.insert(mine.end(), ranges.begin(), ranges.end());
  }
}

void push_unique(std::vector<Match>& list, Match m) {
  if (std::find(list.begin(), list.end(), m) == list.end()) list.push_back(std::move(m));
}

std::optional<Match> longest_of(std::vector<Match> list) {
  size_t best = list.size();
  for (size_t i = 0; i < list.size(); ++i)
    if (best == list.size() || list[i].end >= list[best].end) best = i;
  if (best == list.size()) return std::nullopt;
  return std::move(list[best]);
}

std::optional<Match> Matcher::longest(const text::ElementList& list, size_t pos) const {
  return longest_of(matches(list, pos));
}

}  // namespace ravix::matcher
