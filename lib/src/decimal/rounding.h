#pragma once
// Raw access to Decimal's representation and the one rounding routine that
// every inexact operation ends in.

#include <optional>

#include "decimal/decimal.h"
#include "decimal/wide_int.h"

namespace ravix::decimal {

struct Access {
  // m must fit 96 bits and scale be at most 28; a zero is never negative.
  static Decimal make(u128 m, bool negative, uint32_t scale) {
    Decimal d;
    d.lo_ = static_cast<uint32_t>(m);
    d.mid_ = static_cast<uint32_t>(m >> 32);
    d.hi_ = static_cast<uint32_t>(m >> 64);
    d.negative_ = negative && m != 0;
    d.scale_ = scale;
    return d;
  }
  static u128 mantissa(const Decimal& d) {
    return (u128(d.hi_) << 64) | (u128(d.mid_) << 32) | d.lo_;
  }
};

enum class Rounding { HalfEven, HalfAway, TowardZero, Floor, Ceiling };

// Whether dropping digits rounds the kept magnitude up. `digit` is the first
// dropped digit, `tail` whether anything after it is non-zero.
bool rounds_up(Rounding mode, int digit, bool tail, bool kept_odd, bool negative);

// The Decimal nearest to n × 10^-scale (plus a non-zero tail below n's last
// digit when `sticky`) at the largest scale <= max_scale whose rounded
// mantissa fits 96 bits. Nothing when not even scale 0 fits.
std::optional<Decimal> fit(Wide n, int scale, bool sticky, bool negative, Rounding mode,
                           int max_scale = static_cast<int>(Decimal::kMaxScale));

// The same value at the smallest scale that keeps it exact.
Decimal strip_zeros(const Decimal& d);

}  // namespace ravix::decimal
