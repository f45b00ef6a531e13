#pragma once
// What a quantity measures, as integer powers of the base quantities: a speed
// is length¹·time⁻¹, an energy mass¹·length²·time⁻². Two units can be
// converted into each other exactly when their dimensions are equal, and
// adding or comparing quantities of different dimensions is meaningless.
//
// Currency is a base quantity of its own here: an amount of money is not
// made of anything else, and its conversions (rates) are not fixed factors.
// Plane angle and information are counted as base quantities too, so that
// radians do not silently cancel against nothing and bits are not numbers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ravix::units {

class Dimension {
 public:
  enum Base : uint8_t {
    Length,
    Mass,
    Time,
    Current,
    Temperature,
    Amount,
    Luminosity,
    Data,
    Angle,
    Currency,
  };
  static constexpr int kBases = Currency + 1;

  // Dimensionless: a plain number.
  constexpr Dimension() = default;
  static constexpr Dimension of(Base base, int exponent = 1) {
    Dimension d;
    d.exponents_[base] = static_cast<int32_t>(exponent);
    return d;
  }

  int exponent(Base base) const { return exponents_[base]; }
  bool dimensionless() const;
  // The base quantity when this is one base quantity to the first power
  // (length, not area): units of such a dimension merge into one another.
  std::optional<Base> single_base() const;

  Dimension times(const Dimension& o) const;
  Dimension over(const Dimension& o) const;
  Dimension pow(int n) const;
  // Nothing when an exponent is not a multiple of n (the square root of a
  // volume has no dimension).
  std::optional<Dimension> root(int n) const;

  // L·T⁻¹, for messages and test failures; "1" when dimensionless.
  std::string to_string() const;

  bool operator==(const Dimension&) const = default;

 private:
  // A unit's terms keep their powers within 24, but several units of
  // composite dimensions add up (W²⁴·J²⁴·N²⁴ is time⁻¹⁶⁸): wide enough that
  // no line can wrap them.
  std::array<int32_t, kBases> exponents_{};
};

}  // namespace ravix::units
