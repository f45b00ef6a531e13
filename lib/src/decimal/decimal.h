#pragma once
// The calculator's one number type: value = mantissa × 10^-scale with an
// unsigned 96-bit mantissa and a sign.
//
// Two forms share the representation. The fixed form (scale 0..28, any
// 96-bit mantissa) is exact to 28 decimal places, and an operation on fixed
// operands whose result the fixed form can hold follows its own scale rules
// (below) exactly, including the rounding at 28 places, except that a
// product, quotient, integer power, exponential or fractional power below
// 10^-10 that is not a multiple of 10^-28 takes the wide form with 28
// significant digits (within the exponent range). Where the fixed form
// cannot hold a result (an integer part past 96 bits) or an operand is not
// fixed, the result is the exact value when the fixed form holds it, and
// otherwise the exact value rounded half to even to 28 significant digits,
// kept in the wide form: a mantissa of at most 28 digits without trailing
// zeros and a scale below 0 (past 2^96) or above 28 (below 10^-28). The
// wide form reaches decimal exponents -10000..10000 (kMaxExponent); a result
// beyond them fails. Every operation that can fail returns std::optional;
// nothing here throws.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ravix::decimal {

class Decimal {
 public:
  static constexpr uint32_t kMaxScale = 28;
  // |exponent| of the leading digit (d.ddd × 10^e) of any non-zero value.
  static constexpr int32_t kMaxExponent = 10000;
  static constexpr int kWideDigits = 28;  // significant digits of a rounded wide value

  // Zero with scale 0.
  constexpr Decimal() = default;

  // Raw constructor: mantissa words lo, mid, hi (least significant first).
  // Returns nothing when scale > 28.
  static std::optional<Decimal> from_parts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative,
                                           uint32_t scale);

  // from_parts for parts known to be valid (scale at most 28), in a constant
  // expression: tables written at build time hold their numbers this way.
  static constexpr Decimal from_valid_parts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative,
                                            int32_t scale) {
    Decimal d;
    d.lo_ = lo;
    d.mid_ = mid;
    d.hi_ = hi;
    d.negative_ = negative && (lo | mid | hi) != 0;
    d.scale_ = scale;
    return d;
  }

  static Decimal from_int(int64_t v);  // exact, scale 0
  static Decimal from_uint(uint64_t v);  // exact, scale 0
  // Through the shortest round-trip digits of the double (0.92 -> 0.92).
  // Nothing for NaN, infinities and values outside the range.
  static std::optional<Decimal> from_double(double v);

  // Plain form: optional sign, digits with at most one point ("5.", ".5"),
  // "_" between digits. Excess fractional digits round half away from zero;
  // an integer part past 96 bits gives the wide form.
  static std::optional<Decimal> parse(std::string_view text);
  // Scientific form "<plain>e<sign><digits>": exact where the fixed form holds
  // the value, else rounded to the wide form; nothing past the exponent range.
  static std::optional<Decimal> parse_scientific(std::string_view text);
  // Digits of an integer in radix 2, 8 or 16 (no prefix, no sign, leading
  // zeros allowed); exact up to 2^96 - 1, nothing beyond or for a digit the
  // radix does not have.
  static std::optional<Decimal> parse_radix(std::string_view digits, unsigned radix);

  // Plain notation keeping the scale ("2.50", "-0.5", "0"); a wide value in
  // scientific notation with all its digits ("1.2676506002282294e30").
  std::string to_string() const;
  // Digits of |integer part| in radix 2, 8 or 16, lower case, "0" for zero.
  std::string radix_digits(unsigned radix) const;

  // Accessors of the representation.
  int32_t scale() const { return scale_; }
  // Outside the fixed form: scale below 0 or above 28.
  bool is_wide() const { return static_cast<uint32_t>(scale_) > kMaxScale; }
  // e of the leading digit in d.ddd × 10^e; 0 for zero.
  int32_t exponent() const;
  bool is_negative() const { return negative_; }
  bool is_zero() const { return lo_ == 0 && mid_ == 0 && hi_ == 0; }
  uint32_t lo() const { return lo_; }
  uint32_t mid() const { return mid_; }
  uint32_t hi() const { return hi_; }
  // Decimal digits of the mantissa, most significant first, "" for zero.
  std::string mantissa_digits() const;

  // Checked arithmetic: nothing on overflow or division by zero.
  std::optional<Decimal> add(const Decimal& o) const;
  std::optional<Decimal> sub(const Decimal& o) const;
  std::optional<Decimal> mul(const Decimal& o) const;
  std::optional<Decimal> div(const Decimal& o) const;
  std::optional<Decimal> rem(const Decimal& o) const;  // sign of the dividend
  Decimal neg() const;  // never overflows; -0 prints as 0
  Decimal abs() const;

  // Rounding to `places` decimals (a number with fewer places is unchanged).
  Decimal round_half_even(uint32_t places) const;
  Decimal round_half_away(uint32_t places) const;
  Decimal trunc() const;  // toward zero, scale 0
  Decimal floor() const;
  Decimal ceil() const;
  bool has_fraction() const;  // any non-zero digit after the point

  // Conversions.
  std::optional<int64_t> to_int64() const;  // only when integral and in range
  double to_double() const;

  // Integer power with the result of repeated multiplication when every product
  // is exact; otherwise the exact power rounded once at the largest scale (at
  // most scale × n) that fits. Negative exponents: 1 / x^|n| as by div.
  std::optional<Decimal> powi(int64_t n) const;
  // x^y with a decimal exponent; integral y uses powi, otherwise exp(y ln|x|).
  // A negative x needs y to be a fraction p/q with an odd q (within the
  // rounding of y's last place, so 2/3 written as a decimal counts): the root
  // is real and takes the sign (-1)^p. Zero to a negative power fails.
  std::optional<Decimal> pow(const Decimal& y) const;
  std::optional<Decimal> sqrt() const;  // nothing for negatives; exact for perfect squares
  std::optional<Decimal> ln() const;    // nothing for x <= 0
  std::optional<Decimal> exp() const;
  std::optional<Decimal> log2() const;   // nothing for x <= 0
  std::optional<Decimal> log10() const;  // nothing for x <= 0
  std::optional<Decimal> asinh() const;
  std::optional<Decimal> acosh() const;  // nothing for x < 1
  std::optional<Decimal> atanh() const;  // nothing for |x| >= 1
  // x - 2πk for the integer k that leaves [0, 2π) (a negative x gives the
  // negative of |x| reduced), to 28 places: exact to them for any fixed-form x,
  // whose integer part needs 29 of π's 64 digits. Nothing for a wide x, whose
  // last kept digit is coarser than the period.
  std::optional<Decimal> rem_two_pi() const;
  // The angle of the point (x, y) in (-pi, pi]; 0 for the origin.
  static std::optional<Decimal> atan2(const Decimal& y, const Decimal& x);

  // Whole-number functions: nothing when an operand has a fraction, is
  // negative (factorial) or the result does not fit 96 bits (gcd, lcm); a
  // factorial past 96 bits is rounded to the wide form.
  std::optional<Decimal> factorial() const;
  std::optional<Decimal> gcd(const Decimal& o) const;  // of the magnitudes, >= 0
  std::optional<Decimal> lcm(const Decimal& o) const;  // of the magnitudes, >= 0

  // Numeric comparison (2.50 == 2.5).
  std::strong_ordering operator<=>(const Decimal& o) const;
  bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

  // Same value and same scale.
  bool identical(const Decimal& o) const {
    return lo_ == o.lo_ && mid_ == o.mid_ && hi_ == o.hi_ && scale_ == o.scale_ &&
           (negative_ == o.negative_ || is_zero());
  }

 private:
  // Builds and reads the raw representation for the sibling sources of this folder.
  friend struct Access;

  uint32_t lo_ = 0, mid_ = 0, hi_ = 0;
  int32_t scale_ = 0;
  bool negative_ = false;
};

}  // namespace ravix::decimal

namespace ravix {
using decimal::Decimal;
}
