#pragma once
// Small composable patterns over an element list. A matcher reports every way
// it matches at a position, as element ranges with captured groups.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/element_list.h"
#include "model/small_vec.h"

namespace ravix::matcher {

// Element ranges (start, end exclusive) recorded under one group id, in
// recording order.
using Ranges = model::SmallVec<std::pair<size_t, size_t>, 2>;

// Group id -> ranges, ordered by id. A pattern has a handful of groups and
// matches are copied at every step of a search, so the groups live inside
// the match instead of in the nodes of a map.
class Captures {
 public:
  using Entry = std::pair<uint32_t, Ranges>;

  Captures() = default;
  Captures(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) (*this)[e.first] = e.second;
  }

  // The ranges of `id`, added empty when missing.
  Ranges& operator[](uint32_t id);
  // The ranges of `id`; out_of_range when it recorded nothing.
  const Ranges& at(uint32_t id) const;
  const Ranges* find(uint32_t id) const;
  void erase(uint32_t id);
  const Entry* begin() const { return entries_.begin(); }
  const Entry* end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  bool operator==(const Captures&) const = default;

 private:
  model::SmallVec<Entry, 2> entries_;
};

struct Match {
  Captures captures;
  size_t start = 0;
  size_t end = 0;

  bool operator==(const Match&) const = default;
  // Appends b's end and captures to this match.
  void merge(const Match& b);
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
  // True when every match is the one element at the position, without
  // captures (the element tests and choices among them). Such a matcher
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
