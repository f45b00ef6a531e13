#pragma once
// Arbitrary-size unsigned integer for the working precision of the
// transcendental functions (a few hundred bits); not used on the hot paths.

#include <cstdint>
#include <vector>

#include "decimal/wide_int.h"

namespace ravix::decimal {

class BigUint {
 public:
  BigUint() = default;
  explicit BigUint(u128 v);
  explicit BigUint(const Wide& w);

  static BigUint pow10(unsigned n);

  bool is_zero() const { return limbs_.empty(); }
  int bit_length() const;
  // Whether the value fits 256 bits, and then its value.
  bool fits_wide() const { return limbs_.size() <= 8; }
  Wide to_wide() const;

  BigUint& operator+=(const BigUint& o);
  BigUint& operator-=(const BigUint& o);  // requires *this >= o
  BigUint operator*(const BigUint& o) const;
  BigUint& mul_small(uint32_t f);
  uint32_t div_small(uint32_t d);  // in place, returns the remainder
  BigUint operator<<(unsigned bits) const;
  BigUint operator>>(unsigned bits) const;

  // Quotient and remainder of a / b for b != 0.
  static void divmod(const BigUint& a, const BigUint& b, BigUint& q, BigUint& r);
  BigUint isqrt() const;

  friend int compare(const BigUint& a, const BigUint& b);
  friend bool operator==(const BigUint& a, const BigUint& b) { return a.limbs_ == b.limbs_; }
  friend bool operator<(const BigUint& a, const BigUint& b) { return compare(a, b) < 0; }
  friend bool operator>(const BigUint& a, const BigUint& b) { return compare(a, b) > 0; }

 private:
  void trim();

  std::vector<uint32_t> limbs_;  // least significant first, no leading zero limbs
};

}  // namespace ravix::decimal
