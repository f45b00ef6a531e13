#pragma once
// Results shown in two units at once, as people read lengths, durations and
// body weights: 9 ft 10.11 in, 14 h 15 min, 11 st 4 lb. A value asked for in
// such a pair is held in the smaller unit and marked with the pair; the
// formatter splits it.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ravix::units {

struct MixedPair {
  std::string_view big, small;              // internal unit names
  std::string_view big_shown, small_shown;  // how the two parts are written
};

// Every pair a result can be asked for in.
std::span<const MixedPair> mixed_pairs();

// The pair of `big` and `small`, by its position in mixed_pairs().
std::optional<size_t> find_mixed_pair(std::string_view big, std::string_view small);

}  // namespace ravix::units
