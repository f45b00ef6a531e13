#pragma once
// Items matched one after another, each starting where the previous one
// ended; every combination of the items' matches is a result.

#include "matcher/matcher.h"

namespace ravix::matcher {

class Sequence final : public Matcher {
 public:
  explicit Sequence(std::vector<MatcherPtr> items);
  std::vector<Match> matches(const model::ElementList& list, size_t pos) const override;
  std::optional<Match> longest(const model::ElementList& list, size_t pos) const override;
  std::optional<Match> first(const model::ElementList& list, size_t pos) const override;
  bool may_match(const model::ElementList& list, size_t pos) const override {
    return items_.empty() || items_.front()->may_match(list, pos);
  }

 private:
  std::optional<Match> longest_from(size_t item, const model::ElementList& list, size_t pos) const;
  // For a sequence of single items: the number of matches at `pos`, the
  // product of the items' ways at consecutive elements.
  size_t single_ways(const model::ElementList& list, size_t pos) const;

  std::vector<MatcherPtr> items_;
  bool all_single_;
};

}  // namespace ravix::matcher
