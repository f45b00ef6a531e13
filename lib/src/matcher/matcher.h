#pragma once
// Small composable patterns over an element list. A matcher reports every way
// it matches at a position, as element ranges with captured groups.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/element_list.h"

namespace ravix::matcher {

struct Match {
  // group id -> ranges (start, end exclusive), in recording order
  std::map<uint32_t, std::vector<std::pair<size_t, size_t>>> captures;
  size_t start = 0;
  size_t end = 0;

  bool operator==(const Match&) const = default;
  // Appends b's end and captures to this match.
  void merge(const Match& b);
};

class Matcher {
 public:
  virtual ~Matcher() = default;
  virtual std::vector<Match> matches(const text::ElementList& list, size_t pos) const = 0;
  // The match a Finder keeps at `pos`: the greatest end, the last of equal
  // ends in `matches` order. Combinators override it to avoid enumerating
  // every repetition of a long run.
  virtual std::optional<Match> longest(const text::ElementList& list, size_t pos) const;
};

using MatcherPtr = std::unique_ptr<Matcher>;

// Appends m unless an equal match is already in the list.
void push_unique(std::vector<Match>& list, Match m);

// The greatest end among `list`, the last one of equal ends; nothing for an
// empty list.
std::optional<Match> longest_of(std::vector<Match> list);

}  // namespace ravix::matcher
