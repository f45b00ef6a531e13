/*
 * Implements the scan that Finder::matches simply delegates to, plus the finder factory.
 */
#include "matcher/finder.h"

#include "matcher/combinators.h"

namespace ravix::matcher {

std::vector<Match> find_all_matches(const Matcher& matcher, const model::ElementList& list, size_t pos) {
  std::vector<Match> out;
  for (size_t a = pos; a < list.size();) {
    std::optional<Match> m = matcher.may_match(list, a) ? matcher.longest(list, a) : std::nullopt;
    // An empty match counts as none, so a pattern that can match zero elements cannot stall the
    // scan.
    if (!m || m->end <= a) {
      ++a;
      continue;
    }
    a = m->end;
    out.push_back(std::move(*m));
  }
  return out;
}

std::vector<Match> Finder::matches(const model::ElementList& list, size_t pos) const {
  return find_all_matches(*inner_, list, pos);
}

MatcherPtr finder(MatcherPtr inner) { return std::make_unique<Finder>(std::move(inner)); }

}  // namespace ravix::matcher
