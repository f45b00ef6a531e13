#pragma once
// Items matched one after another, each starting where the previous one
// ended; every combination of the items' matches is a result.

#include "matcher/matcher.h"

namespace ravix::matcher {

class Sequence final : public Matcher {
 public:
  explicit Sequence(std::vector<MatcherPtr> items) : items_(std::move(items)) {}
  std::vector<Match> matches(const text::ElementList& list, size_t pos) const override;
  std::optional<Match> longest(const text::ElementList& list, size_t pos) const override;

 private:
  std::optional<Match> longest_from(size_t item, const text::ElementList& list, size_t pos) const;

  std::vector<MatcherPtr> items_;
};

}  // namespace ravix::matcher
