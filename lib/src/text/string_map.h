#pragma once
// A map keyed by text that is looked up with a string_view as it stands:
// lookups on the hot path (variables, units, functions of a line) would
// otherwise build a std::string per call only to hash it.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ravix::text {

// Hashes std::string and std::string_view alike (the same values as
// std::hash<std::string>, so iteration orders are those of a plain map).
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

}  // namespace ravix::text
