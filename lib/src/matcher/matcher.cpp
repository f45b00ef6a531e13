/*
 * Holds the shared helpers and the default longest and first, which both enumerate the full
 * matches list.
 */
#include "matcher/matcher.h"

#include <algorithm>

namespace ravix::matcher {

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

std::optional<Match> Matcher::longest(const model::ElementList& list, size_t pos) const {
  return longest_of(matches(list, pos));
}

std::optional<Match> Matcher::first(const model::ElementList& list, size_t pos) const {
  std::vector<Match> all = matches(list, pos);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

}  // namespace ravix::matcher
