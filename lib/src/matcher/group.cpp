#include "matcher/group.h"

#include "matcher/combinators.h"

namespace ravix::matcher {

std::vector<Match> Group::matches(const model::ElementList& list, size_t pos) const {
  std::vector<Match> out = inner_->matches(list, pos);
  for (Match& m : out) record(m);
  return out;
}

// Recording a capture changes no end and no order, so the longest inner match
// is the longest group match.
std::optional<Match> Group::longest(const model::ElementList& list, size_t pos) const {
  std::optional<Match> m = inner_->longest(list, pos);
  if (m) record(*m);
  return m;
}

MatcherPtr group(uint32_t id, MatcherPtr inner) { return std::make_unique<Group>(id, std::move(inner)); }

}  // namespace ravix::matcher
