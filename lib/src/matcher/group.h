#pragma once
// Records the range of each inner match under a group id, so that a pattern's
// user can tell which elements played which part.

#include <cstdint>

#include "matcher/matcher.h"

namespace ravix::matcher {

class Group final : public Matcher {
 public:
  Group(uint32_t id, MatcherPtr inner) : id_(id), inner_(std::move(inner)) {}
  std::vector<Match> matches(const model::ElementList& list, size_t pos) const override;
  std::optional<Match> longest(const model::ElementList& list, size_t pos) const override;
  bool may_match(const model::ElementList& list, size_t pos) const override { return inner_->may_match(list, pos); }

 private:
  void record(Match& m) const { m.captures[id_].emplace_back(m.start, m.end); }

  uint32_t id_;
  MatcherPtr inner_;
};

}  // namespace ravix::matcher
