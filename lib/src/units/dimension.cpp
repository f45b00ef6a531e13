/*
 * Keeps a dimension as a fixed array of exponents, one per base quantity, and does its arithmetic
 * element by element. to_string writes the non-zero exponents in the order of the Base enum.
 */
#include "units/dimension.h"

#include <string_view>

#include "units/superscript.h"

namespace ravix::units {

namespace {

// Indexed by Base, so this order must match the enum's.
constexpr std::array<std::string_view, Dimension::kBases> kSymbols = {
    "L", "M", "T", "I", "Θ", "N", "J", "D", "A", "¤",
};

}  // namespace

bool Dimension::dimensionless() const {
  for (int32_t e : exponents_)
    if (e != 0) return false;
  return true;
}

// L¹ gives Length; L¹·T⁻¹ and L² both give nothing, as does a dimensionless value.
std::optional<Dimension::Base> Dimension::single_base() const {
  std::optional<Base> found;
  for (int i = 0; i < kBases; ++i) {
    if (exponents_[i] == 0) continue;
    if (exponents_[i] != 1 || found) return std::nullopt;
    found = static_cast<Base>(i);
  }
  return found;
}

Dimension Dimension::times(const Dimension& o) const {
  Dimension d;
  for (int i = 0; i < kBases; ++i) d.exponents_[i] = static_cast<int32_t>(exponents_[i] + o.exponents_[i]);
  return d;
}

Dimension Dimension::over(const Dimension& o) const {
  Dimension d;
  for (int i = 0; i < kBases; ++i) d.exponents_[i] = static_cast<int32_t>(exponents_[i] - o.exponents_[i]);
  return d;
}

Dimension Dimension::pow(int n) const {
  Dimension d;
  for (int i = 0; i < kBases; ++i) d.exponents_[i] = static_cast<int32_t>(exponents_[i] * n);
  return d;
}

std::optional<Dimension> Dimension::root(int n) const {
  if (n <= 0) return std::nullopt;
  Dimension d;
  for (int i = 0; i < kBases; ++i) {
    // L³ with n of 3 gives L¹, but L² with n of 3 fails, since the remainder is 2.
    if (exponents_[i] % n != 0) return std::nullopt;
    d.exponents_[i] = static_cast<int32_t>(exponents_[i] / n);
  }
  return d;
}

std::string Dimension::to_string() const {
  std::string out;
  for (int i = 0; i < kBases; ++i) {
    if (exponents_[i] == 0) continue;
    if (!out.empty()) out += "·";
    out += kSymbols[static_cast<size_t>(i)];
    if (exponents_[i] != 1) out += superscript(exponents_[i]);
  }
  // A dimensionless value has no terms to write, so "1" stands for it.
  return out.empty() ? "1" : out;
}

}  // namespace ravix::units
