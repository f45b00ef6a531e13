#pragma once
// Number representations: a mark on a Value that tells the formatter how to
// write the number. The literal extractors, the representation words and the
// mixed-unit conversions set it, the formatter reads it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ravix::model {

enum class Repr : uint8_t {
  Decimal = 0,
  Scientific = 1,
  Binary = 2,
  Hex = 3,
  Octal = 4,
  // Not notations but targets that change the value: a date-time as seconds
  // since 1970-01-01 UTC, and such seconds as a date-time.
  UnixTime = 5,
  UnixDate = 6,
  // From here on, a pair of units the value is shown in (9 ft 10.11 in):
  // the pair's place in units::mixed_pairs() above this mark.
  FirstMixedPair = 16,
};

constexpr Repr mixed_pair_repr(size_t pair) { return static_cast<Repr>(static_cast<size_t>(Repr::FirstMixedPair) + pair); }
// The place of the unit pair a representation names; nothing for a notation.
constexpr std::optional<size_t> mixed_pair_of(Repr r) {
  const size_t code = static_cast<size_t>(r);
  const size_t first = static_cast<size_t>(Repr::FirstMixedPair);
  return code >= first ? std::optional<size_t>(code - first) : std::nullopt;
}

// The names the representation words are listed under, in the order of the
// enum's notations and targets.
inline constexpr std::array<std::string_view, 7> kReprNames = {"dec", "sci", "bin", "hex", "oct", "unix", "unixdate"};

constexpr std::string_view name(Repr r) {
  const size_t code = static_cast<size_t>(r);
  return code < kReprNames.size() ? kReprNames[code] : std::string_view("mixed");
}

// The representation of a listed name; any other text means decimal.
constexpr Repr repr_of_name(std::string_view text) {
  for (size_t i = 0; i < kReprNames.size(); ++i)
    if (kReprNames[i] == text) return static_cast<Repr>(i);
  return Repr::Decimal;
}

}  // namespace ravix::model
