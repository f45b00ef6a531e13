// The four checked operations and the remainder of Decimal.

#include <algorithm>
#include <array>

#include "decimal/decimal.h"
#include "decimal/rounding.h"

namespace ravix::decimal {

namespace {

// Digits that can be appended to a remainder below `divisor` in one step
// while remainder * 10^digits stays within 128 bits.
int digit_run(u128 divisor) { return std::min(28, (128 - bit_length(divisor)) * 30102 / 100000); }

// kBelowHalfDiv[k] = (2^127 - 1) / 10^k: m * 10^k stays below 2^127 iff m
// <= kBelowHalfDiv[k], for the scale differences of the fixed form.
constexpr std::array<u128, Decimal::kMaxScale + 1> kBelowHalfDiv = [] {
  std::array<u128, Decimal::kMaxScale + 1> t{};
  for (size_t k = 0; k < t.size(); ++k) t[k] = ((u128(1) << 127) - 1) / kPow10[k];
  return t;
}();

std::optional<Decimal> add_signed(const Decimal& a, const Decimal& b, bool b_negative) {
  if (a.is_wide() || b.is_wide()) return wide_add(a, b, b_negative);
  const int32_t scale = std::max(a.scale(), b.scale());
  // A mantissa brought to the larger scale that stays below 2^127 leaves
  // room for the sum of two in 128 bits, so the wider words are needed only
  // for a long mantissa many places from the other's scale.
  const int da = scale - a.scale(), db = scale - b.scale();
  const u128 ma = Access::mantissa(a), mb = Access::mantissa(b);
  if (ma <= kBelowHalfDiv[da] && mb <= kBelowHalfDiv[db]) {
    const u128 x = ma * kPow10[da], y = mb * kPow10[db];
    bool negative = a.is_negative();
    u128 r;
    if (a.is_negative() == b_negative) {
      r = x + y;
    } else if (x >= y) {
      r = x - y;
    } else {
      r = y - x;
      negative = b_negative;
    }
    if (r <= kMaxMantissa) return Access::make(r, negative, scale);
    if (auto fitted = fit(Wide(r), scale, false, negative, Rounding::HalfEven)) return fitted;
    return wide_add(a, b, b_negative);
  }
  Wide x = Wide::scaled(Access::mantissa(a), static_cast<int>(scale - a.scale()));
  Wide y = Wide::scaled(Access::mantissa(b), static_cast<int>(scale - b.scale()));
  bool negative = a.is_negative();
  if (a.is_negative() == b_negative) {
    x.add(y);
  } else if (compare(x, y) >= 0) {
    x.sub(y);
  } else {
    y.sub(x);
    x = y;
    negative = b_negative;
  }
  if (x.fits_mantissa()) return Access::make(x.low(), negative, scale);
  if (auto r = fit(x, scale, false, negative, Rounding::HalfEven)) return r;
  return wide_add(a, b, b_negative);
}

}  // namespace

std::optional<Decimal> Decimal::add(const Decimal& o) const {
  return add_signed(*this, o, o.is_negative());
}

std::optional<Decimal> Decimal::sub(const Decimal& o) const {
  return add_signed(*this, o, !o.is_negative());
}

std::optional<Decimal> Decimal::mul(const Decimal& o) const {
  if (is_zero() || o.is_zero()) return Decimal{};
  if (is_wide() || o.is_wide()) return wide_mul(*this, o);
  const bool negative = negative_ != o.negative_;
  const int32_t scale = scale_ + o.scale_;
  const Wide p = Wide::mul(Access::mantissa(*this), Access::mantissa(o));
  if (scale <= static_cast<int32_t>(kMaxScale) && p.fits_mantissa()) return Access::make(p.low(), negative, scale);
  if (scale > static_cast<int32_t>(kMaxScale) && small_and_inexact(p, scale)) return small_product(p, scale, negative);
  if (auto r = fit(p, scale, false, negative, Rounding::HalfEven)) return r;
  return wide_mul(*this, o);
}

// Long division that appends runs of quotient digits until the quotient is
// exact, reaches scale 28 or would no longer fit 96 bits.
std::optional<Decimal> Decimal::div(const Decimal& o) const {
  if (o.is_zero()) return std::nullopt;
  if (is_zero()) return Decimal{};
  if (is_wide() || o.is_wide()) return wide_div(*this, o);
  const u128 divisor = Access::mantissa(o);
  const bool negative = negative_ != o.negative_;
  const u128 dividend = Access::mantissa(*this);
  u128 q = dividend / divisor;
  u128 r = dividend - q * divisor;
  int scale = static_cast<int>(scale_) - static_cast<int>(o.scale_);

  int run = digit_run(divisor);
  // Appends k digits when the quotient still fits; a failed run of several
  // digits is retried one digit at a time.
  const auto push = [&](int k) {
    if (q > kMantissaDiv[k]) return false;
    const u128 shifted = r * kPow10[k];
    const u128 digits = shifted / divisor;
    const u128 next = q * kPow10[k] + digits;
    if (next > kMaxMantissa) return false;
    q = next;
    r = shifted - digits * divisor;
    scale += k;
    return true;
  };

  // A negative scale means the integer part is still incomplete: it must fit.
  while (scale < 0) {
    const int k = std::min(-scale, run);
    if (push(k)) continue;
    if (k == 1) return wide_div(*this, o);
    run = 1;
  }
  const int min_scale = scale;
  while (r != 0 && scale < static_cast<int>(kMaxScale)) {
    const int k = std::min(static_cast<int>(kMaxScale) - scale, run);
    if (push(k)) continue;
    if (k == 1) break;
    run = 1;
  }
  if (r == 0) {
    // A run may end in zeros past the first scale at which the quotient is exact.
    scale -= drop_trailing_zeros(q, scale - min_scale);
    return Access::make(q, negative, scale);
  }
  if (scale == static_cast<int>(kMaxScale) && small_at_max_scale(q)) {
    // Below 10^-10: more digits by the same long division until the quotient
    // has 29 significant ones (below 10^29, so within 128 bits) or is exact,
    // rounded once to the wide form's 28.
    int digits = decimal_digits(q);
    while (r != 0 && digits < 29) {
      const int k = std::min(run, digits == 0 ? run : 29 - digits);
      const u128 shifted = r * kPow10[k];
      const u128 next = shifted / divisor;
      q = q * kPow10[k] + next;
      r = shifted - next * divisor;
      scale += k;
      digits = decimal_digits(q);
    }
    return from_big(BigUint(q), scale, r != 0, negative);
  }
  const u128 shifted = r * 10;
  const Wide n(q * 10 + shifted / divisor);
  return fit(n, scale + 1, shifted % divisor != 0, negative, Rounding::HalfEven);
}

std::optional<Decimal> Decimal::rem(const Decimal& o) const {
  if (o.is_zero()) return std::nullopt;
  if (is_wide() || o.is_wide()) return wide_rem(*this, o);
  const int32_t scale = std::max(scale_, o.scale_);
  const u128 a = Access::mantissa(*this);
  const u128 b = Access::mantissa(o);
  if (scale_ >= o.scale_) {
    u128 aligned = 0;
    // A divisor that does not fit after alignment exceeds the dividend.
    if (!scale_up_fits(b, static_cast<int>(scale_ - o.scale_), aligned)) {
      return Access::make(a, negative_, scale);
    }
    return Access::make(a % aligned, negative_, scale);
  }
  // The aligned dividend may need 190 bits: reduce modulo b while aligning.
  u128 r = a % b;
  const int run = digit_run(b);
  for (int k = static_cast<int>(o.scale_ - scale_); k > 0;) {
    const int step = std::min(k, run);
    r = r * kPow10[step] % b;
    k -= step;
  }
  return Access::make(r, negative_, scale);
}

}  // namespace ravix::decimal
