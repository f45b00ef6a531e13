#pragma once
// Number representations: a mark on a Value that tells the formatter which
// notation to print the number in.

#include <cstdint>
#include <string_view>

namespace ravix::model::repr {

constexpr int64_t kDecimal = 0;
constexpr int64_t kScientific = 1;
constexpr int64_t kBinary = 2;
constexpr int64_t kHex = 3;
constexpr int64_t kOctal = 4;

// The code of a representation-word key ("sci", "bin", "hex", "oct"); any
// other key, "dec" included, means decimal.
constexpr int64_t code_of(std::string_view key) {
  if (key == "sci") return kScientific;
  if (key == "bin") return kBinary;
  if (key == "oct") return kOctal;
  if (key == "hex") return kHex;
  return kDecimal;
}

}  // namespace ravix::model::repr
