#include "units/mixed_units.h"

#include <array>

namespace ravix::units {

namespace {

// The inch is written "in" here: "9 ft 10.11 ″" reads worse than the word.
constexpr std::array<MixedPair, 9> kPairs = {{
    {"ft", "inch", "ft", "in"},
    {"yd", "ft", "yd", "ft"},
    {"m", "cm", "m", "cm"},
    {"day", "hr", "d", "h"},
    {"hr", "min", "h", "min"},
    {"min", "sec", "min", "s"},
    {"pound", "ounce", "lb", "oz"},
    {"stone", "pound", "st", "lb"},
    {"kgram", "gram", "kg", "g"},
}};

}  // namespace

std::span<const MixedPair> mixed_pairs() { return kPairs; }

std::optional<size_t> find_mixed_pair(std::string_view big, std::string_view small) {
  for (size_t i = 0; i < kPairs.size(); ++i)
    if (kPairs[i].big == big && kPairs[i].small == small) return i;
  return std::nullopt;
}


}  // namespace ravix::units
