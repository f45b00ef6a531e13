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
};

constexpr int64_t code(Repr r) { return static_cast<int64_t>(r); }

// The representation a stored code names; an unknown code is decimal.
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
  return Repr::Decimal;
}

}  // namespace ravix::model
