#pragma once
// Raw access to Decimal's representation and the one rounding routine that
// every inexact operation ends in.

#include <optional>

#include "decimal/big_uint.h"
#include "decimal/decimal.h"
#include "decimal/wide_int.h"

namespace ravix::decimal {

struct Access {
  // m must fit 96 bits and (m, scale) be in the fixed form or the normalised
  // wide form; a zero is never negative.
  static Decimal make(u128 m, bool negative, int32_t scale) {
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

// ---- the wide form (decimal_wide.cpp) ----

// A fixed-form result rounded at 28 places keeps 29 + e significant digits
// for a leading digit at 10^e. Below 10^-kSmallBelow that is fewer than 19,
// so an inexact result there is kept in the wide form with all 28 digits;
// above it the fixed form's rounding stays as it always was.
inline constexpr int kSmallBelow = 10;
// Whether a magnitude rounded toward zero to 28 places (q × 10^-28) lies
// below 10^-kSmallBelow: the same test as for the exact value.
inline bool small_at_max_scale(u128 q) { return q < kPow10[28 - kSmallBelow]; }
// Whether n × 10^-scale (scale > 28) is not a multiple of 10^-28 and lies
// below 10^-kSmallBelow.
bool small_and_inexact(Wide n, int scale);
// The product n × 10^-scale of two fixed-form values (n below 10^58) for
// which small_and_inexact holds, rounded half to even to 28 significant
// digits: what from_big gives, without its arbitrary-length arithmetic.
Decimal small_product(Wide n, int scale, bool negative);

int decimal_digits(u128 v);  // 0 for 0
int decimal_digits(const BigUint& v);

// ±n × 10^-scale (plus a non-zero tail below n's last digit when `sticky`):
// the fixed form when it holds the value exactly, else the value rounded half
// to even to 28 significant digits in the form that holds that. Nothing
// beyond the exponent range. With `sticky`, n must have more than 28 digits.
std::optional<Decimal> from_big(BigUint n, int64_t scale, bool sticky, bool negative);

// The operations for operands of which at least one is wide, or fixed ones
// whose result the fixed form cannot hold.
std::optional<Decimal> wide_add(const Decimal& a, const Decimal& b, bool b_negative);
std::optional<Decimal> wide_mul(const Decimal& a, const Decimal& b);
std::optional<Decimal> wide_div(const Decimal& a, const Decimal& b);
std::optional<Decimal> wide_rem(const Decimal& a, const Decimal& b);
int wide_compare_magnitude(const Decimal& a, const Decimal& b);
// Digits (any number, no separators) × 10^exp10, rounded as from_big does.
std::optional<Decimal> wide_from_digits(std::string_view digits, int64_t exp10, bool negative);
// A wide value rounded to `places` decimals (places may exceed 28).
Decimal wide_round(const Decimal& d, int places, Rounding mode);
std::string wide_to_string(const Decimal& d);

}  // namespace ravix::decimal
