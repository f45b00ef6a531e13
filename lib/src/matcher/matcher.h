#pragma once
// Small composable patterns over an element list. A matcher reports every way
// it matches at a position, as element ranges.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/element_list.h"

namespace ravix::matcher {

// The element range (start, end exclusive) a matcher matched.
struct Match {
  size_t start = 0;
  size_t end = 0;

  bool operator==(const Match&) const = default;
  // Extends this match by b, which starts where it ends.
  void merge(const Match& b) { end = b.end; }
};

class Matcher {
 public:
  virtual ~Matcher() = default;
  virtual std::vector<Match> matches(const model::ElementList& list, size_t pos) const = 0;
  // The match a Finder keeps at `pos`: the greatest end, the last of equal
  // ends in `matches` order. Combinators override it to avoid enumerating
  // every repetition of a long run.
  virtual std::optional<Match> longest(const model::ElementList& list, size_t pos) const;
  // The first of `matches` at `pos`, for a caller that takes no other.
  virtual std::optional<Match> first(const model::ElementList& list, size_t pos) const;

  // False only when `matches` at `pos` is certainly empty: a sequence asks
  // its first item before it builds any result.
  virtual bool may_match(const model::ElementList& list, size_t pos) const {
    (void)list, (void)pos;
    return true;
  }
  // True when every match is the one element at the position (the
  // element tests and choices among them). Such a matcher
  // answers `ways_at`: how many matches `matches` would list there.
  virtual bool single() const { return false; }
  virtual size_t ways_at(const model::ElementList& list, size_t pos) const {
    return matches(list, pos).size();
  }
  // The operator this matcher accepts and nothing else, when it is such a
  // test: a choice among such tests looks the element's operator up once.
  virtual std::optional<op::Op> only_op() const { return std::nullopt; }
};

using MatcherPtr = std::unique_ptr<Matcher>;

// Appends m unless an equal match is already in the list.
void push_unique(std::vector<Match>& list, Match m);

// The greatest end among `list`, the last one of equal ends; nothing for an
// empty list.
std::optional<Match> longest_of(std::vector<Match> list);

}  // namespace ravix::matcher
