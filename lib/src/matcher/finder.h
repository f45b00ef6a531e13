#pragma once
// Scans a list for the non-overlapping matches of a pattern, left to right,
// taking the longest match at each start.

#include "matcher/matcher.h"

namespace ravix::matcher {

class Finder final : public Matcher {
 public:
  explicit Finder(MatcherPtr inner) : inner_(std::move(inner)) {}
  std::vector<Match> matches(const model::ElementList& list, size_t pos) const override;

 private:
  MatcherPtr inner_;
};

// The Finder scan from `pos` for a caller that holds a plain matcher. A
// longest match that covers no element is skipped like no match, so the scan
// always advances.
std::vector<Match> find_all_matches(const Matcher& matcher, const model::ElementList& list, size_t pos);

}  // namespace ravix::matcher
