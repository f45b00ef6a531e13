#pragma once
// Zero or more repetitions of a matcher, each starting where the previous one
// ended, optionally filtered by a minimum count.

#include <optional>

#include "matcher/matcher.h"

namespace ravix::matcher {

// Results come in depth-first order: the shorter repetition before its
// extensions, the inner matcher's order among alternatives. Both operations
// walk with an explicit stack, so a run of any length costs no call depth.
// An inner match that does not advance is ignored: repeating it would never
// end.
class Repeat final : public Matcher {
 public:
  Repeat(std::optional<size_t> min_count, MatcherPtr inner)
      : min_count_(min_count.value_or(0)), inner_(std::move(inner)) {}
  std::vector<Match> matches(const model::ElementList& list, size_t pos) const override;
  // Linear in the run length (one inner call per reachable position and
  // outstanding count), where `matches` lists every repetition.
  std::optional<Match> longest(const model::ElementList& list, size_t pos) const override;
  bool may_match(const model::ElementList& list, size_t pos) const override {
    return min_count_ == 0 || inner_->may_match(list, pos);
  }

 private:
  std::vector<Match> advancing_matches(const model::ElementList& list, size_t pos) const;

  size_t min_count_;
  MatcherPtr inner_;
};

}  // namespace ravix::matcher
