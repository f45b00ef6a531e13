#include "matcher/matcher.h"

#include <algorithm>
#include <stdexcept>

namespace ravix::matcher {

Ranges& Captures::operator[](uint32_t id) {
  Entry* it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, uint32_t key) { return e.first < key; });
  if (it != entries_.end() && it->first == id) return it->second;
  // Kept ordered by id, so that equal captures compare equal whatever order
  // their groups were recorded in.
  const size_t at = static_cast<size_t>(it - entries_.begin());
  entries_.emplace_back(id, Ranges{});
  std::rotate(entries_.begin() + at, entries_.end() - 1, entries_.end());
  return entries_[at].second;
}

const Ranges* Captures::find(uint32_t id) const {
  for (const Entry& e : entries_)
    if (e.first == id) return &e.second;
  return nullptr;
}

const Ranges& Captures::at(uint32_t id) const {
  if (const Ranges* r = find(id)) return *r;
  throw std::out_of_range("no capture of this group");
}

void Captures::erase(uint32_t id) {
  for (const Entry& e : entries_)
    if (e.first == id) {
      entries_.erase(&e);
      return;
    }
}

void Match::merge(const Match& b) {
  end = b.end;
  for (const auto& [id, ranges] : b.captures) {
    Ranges& mine = captures[id];
    mine.append(ranges.begin(), ranges.end());
  }
}

void push_unique(std::vector<Match>& list, Match m) {
  if (std::find(list.begin(), list.end(), m) == list.end()) list.push_back(std::move(m));
}

std::optional<Match> longest_of(std::vector<Match> list) {
  size_t best = list.size();
  for (size_t i = 0; i < list.size(); ++i)
    if (best == list.size() || list[i].end >= list[best].end) best = i;
  if (best == list.size()) return std::nullopt;
  return std::move(list[best]);
}

std::optional<Match> Matcher::longest(const model::ElementList& list, size_t pos) const {
  return longest_of(matches(list, pos));
}

std::optional<Match> Matcher::first(const model::ElementList& list, size_t pos) const {
  std::vector<Match> all = matches(list, pos);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

}  // namespace ravix::matcher
