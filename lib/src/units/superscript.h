#pragma once
// Powers written the way people read them in a unit: m², s⁻¹.

#include <optional>
#include <string>
#include <string_view>

namespace ravix::units {

// "²" for 2, "⁻¹" for -1.
std::string superscript(int n);

// The integer a run of superscript characters at the start of `text` stands
// for, and the bytes it takes; nothing when `text` does not start with one.
struct SuperscriptNumber {
  int value;
  size_t bytes;
};
std::optional<SuperscriptNumber> read_superscript(std::string_view text);

}  // namespace ravix::units
