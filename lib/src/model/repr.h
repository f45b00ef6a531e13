#pragma once
// Number representations: a mark on a Value that tells the formatter which
// notation to print the number in. The literal extractors and the
// representation words set it, the formatter reads it; both use this one
// table of codes (the code is what the Value stores).

#include <cstdint>
#include <string_view>

namespace ravix::model {

enum class Repr : int64_t {
  Decimal = 0,
  Scientific = 1,
  Binary = 2,
  Hex = 3,
  Octal = 4,
  // Not notations but targets that change the value: a date-time as seconds
  // since 1970-01-01 UTC, and such seconds as a date-time.
  UnixTime = 5,
  UnixDate = 6,
};

constexpr int64_t code(Repr r) { return static_cast<int64_t>(r); }

// The notation a stored code names; any other code is decimal.
constexpr Repr repr_of_code(int64_t code) {
  return code >= 0 && code <= static_cast<int64_t>(Repr::Octal) ? static_cast<Repr>(code) : Repr::Decimal;
}

// The representation of a representation-word key ("sci", "bin", "hex",
// "oct"); any other key, "dec" included, means decimal.
constexpr Repr repr_of_key(std::string_view key) {
  if (key == "sci") return Repr::Scientific;
  if (key == "bin") return Repr::Binary;
  if (key == "oct") return Repr::Octal;
  if (key == "hex") return Repr::Hex;
  if (key == "unix") return Repr::UnixTime;
  if (key == "unixdate") return Repr::UnixDate;
  return Repr::Decimal;
}

}  // namespace ravix::model
