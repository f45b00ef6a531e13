// Powers, roots, logarithm and exponential of Decimal. The inexact ones are
// computed in fixed point with 64 decimals (about twice the type's precision)
// and rounded once at the end.

#include <algorithm>
#include <climits>
#include <utility>

#include "decimal/big_uint.h"
#include "decimal/decimal.h"
#include "decimal/rounding.h"

namespace ravix::decimal {

namespace {

constexpr unsigned kWork = 64;  // digits after the point of the fixed-point values
// One digit past the type's 28 places, so that the final rounding sees it.
constexpr int kRoundScale = static_cast<int>(Decimal::kMaxScale) + 1;

const BigUint& one() {
  static const BigUint v = BigUint::pow10(kWork);
  return v;
}

BigUint fmul(const BigUint& a, const BigUint& b) {
  BigUint q, r;
  BigUint::divmod(a * b, one(), q, r);
  return q;
}

BigUint fdiv(const BigUint& a, const BigUint& b) {
  BigUint q, r;
  BigUint::divmod(a * one(), b, q, r);
  return q;
}

// |d| in fixed point; exact since the scale is at most 28 (a fixed-form d).
BigUint to_fixed(const Decimal& d) {
  return BigUint(Access::mantissa(d)) * BigUint::pow10(kWork - static_cast<unsigned>(d.scale()));
}

// |d| of either form in fixed point, digits below 10^-kWork dropped.
BigUint to_fixed_any(const Decimal& d) {
  const int64_t shift = static_cast<int64_t>(kWork) - d.scale();
  if (shift >= 0) return BigUint(Access::mantissa(d)) * BigUint::pow10(static_cast<unsigned>(shift));
  if (shift < -kMaxPow10) return BigUint();
  return BigUint(Access::mantissa(d) / kPow10[-shift]);
}

// ±v / 10^kWork rounded half to even at the largest scale <= max_scale that fits.
std::optional<Decimal> from_fixed(const BigUint& v, bool negative, bool sticky, int max_scale) {
  BigUint q, r;
  BigUint::divmod(v, BigUint::pow10(kWork - kRoundScale), q, r);
  if (!q.fits_wide()) return std::nullopt;
  return fit(q.to_wide(), kRoundScale, sticky || !r.is_zero(), negative, Rounding::HalfEven,
             max_scale);
}

// A result of a transcendental function at full precision, written with the
// fewest digits that keep its value (4 ^ 0.5 reads 2, not 2.000…).
std::optional<Decimal> from_fixed_stripped(const BigUint& v, bool negative, bool sticky) {
  const auto d = from_fixed(v, negative, sticky, static_cast<int>(Decimal::kMaxScale));
  if (!d) return std::nullopt;
  return strip_zeros(*d);
}

// Whether a fixed-point magnitude lies below 10^-kSmallBelow, where an
// inexact result takes the wide form and its 28 significant digits.
bool small_fixed(const BigUint& v) {
  static const BigUint bound = BigUint::pow10(kWork - static_cast<unsigned>(kSmallBelow));
  return v < bound;
}

struct Fixed {
  BigUint mag;
  bool negative = false;
};

// ln((1 + z) / (1 - z)) = 2 (z + z^3/3 + z^5/5 + ...) for 0 <= z <= 1/3.
BigUint ln_ratio_series(const BigUint& z) {
  const BigUint z2 = fmul(z, z);
  BigUint term = z, sum = z;
  for (uint32_t k = 3;; k += 2) {
    term = fmul(term, z2);
    if (term.is_zero()) break;
    BigUint part = term;
    part.div_small(k);
    sum += part;
  }
  return sum << 1;
}

const BigUint& ln2() {
  static const BigUint v = [] {
    BigUint third = one();
    third.div_small(3);  // 2 = (1 + 1/3) / (1 - 1/3)
    return ln_ratio_series(third);
  }();
  return v;
}

// ln x for a fixed-point x > 0: x = 2^j · y with 1 <= y < 2, y = (1 + z) / (1 - z).
Fixed ln_fixed(const BigUint& fx) {
  int j = fx.bit_length() - one().bit_length();
  const auto reduce = [&] {
    return j >= 0 ? fx >> static_cast<unsigned>(j) : fx << static_cast<unsigned>(-j);
  };
  BigUint y = reduce();
  if (y < one()) {
    --j;
    y = reduce();
  }
  BigUint num = y;
  num -= one();
  BigUint den = y;
  den += one();
  const BigUint ln_y = ln_ratio_series(fdiv(num, den));
  BigUint ln_pow2 = ln2();
  ln_pow2.mul_small(static_cast<uint32_t>(j < 0 ? -j : j));
  if (j >= 0) return {ln_pow2 += ln_y, false};
  return {ln_pow2 -= ln_y, true};  // ln y < ln 2 <= |j| ln 2
}

// e^x in fixed point; nothing when it exceeds the mantissa range.
std::optional<BigUint> exp_fixed(const BigUint& mag, bool negative) {
  BigUint bound = one();
  bound.mul_small(negative ? 70 : 67);
  if (mag > bound) {
    // e^67 > 2^96; e^-70 is below half a unit of the 28th place.
    if (negative) return BigUint();
    return std::nullopt;
  }
  // e^x = (e^(x / 2^k))^(2^k) with x / 2^k < 1/512 for a short series.
  const int k = std::max(0, mag.bit_length() - one().bit_length() + 10);
  const BigUint r = mag >> static_cast<unsigned>(k);
  BigUint sum = one(), term = one();
  for (uint32_t n = 1;; ++n) {
    term = fmul(term, r);
    term.div_small(n);
    if (term.is_zero()) break;
    sum += term;
  }
  for (int i = 0; i < k; ++i) sum = fmul(sum, sum);
  if (negative) return fdiv(one(), sum);
  return sum;
}

// sqrt of a fixed-point value, in fixed point (rounded down).
BigUint fsqrt(const BigUint& v) { return (v * one()).isqrt(); }

const BigUint& ln10() {
  static const BigUint v = ln_fixed(to_fixed(Decimal::from_int(10))).mag;
  return v;
}

// atan z for 0 <= z <= 1. Each halving atan z = 2 atan(z / (1 + sqrt(1 + z²)))
// shrinks the argument so that the alternating series converges in a few
// dozen terms.
BigUint atan_fixed(BigUint z) {
  BigUint small = one();
  small.div_small(16);
  unsigned doublings = 0;
  while (z > small) {
    BigUint sq = fmul(z, z);
    sq += one();
    BigUint den = fsqrt(sq);
    den += one();
    z = fdiv(z, den);
    ++doublings;
  }
  const BigUint z2 = fmul(z, z);
  BigUint plus = z, minus, term = z;
  for (uint32_t k = 3;; k += 2) {
    term = fmul(term, z2);
    if (term.is_zero()) break;
    BigUint part = term;
    part.div_small(k);
    (((k / 2) % 2) != 0 ? minus : plus) += part;
  }
  plus -= minus;  // the first term outweighs the rest of an alternating series
  return plus << doublings;
}

const BigUint& half_pi() {
  static const BigUint v = atan_fixed(one()) << 1;
  return v;
}

// a + b of signed fixed-point values.
Fixed fixed_add(Fixed a, const Fixed& b) {
  if (a.negative == b.negative) {
    a.mag += b.mag;
    return a;
  }
  if (!(a.mag < b.mag)) {
    a.mag -= b.mag;
    return a;
  }
  Fixed r = b;
  r.mag -= a.mag;
  return r;
}

// ln x for x > 0 of either form: ln m - scale · ln 10 for a wide one, whose
// mantissa alone would need thousands of digits in fixed point.
Fixed ln_any(const Decimal& x) {
  if (!x.is_wide()) return ln_fixed(to_fixed(x));
  const Fixed ln_m = ln_fixed(BigUint(Access::mantissa(x)) * one());
  BigUint shift = ln10();
  const int64_t s = x.scale();
  shift.mul_small(static_cast<uint32_t>(s < 0 ? -s : s));
  return fixed_add(ln_m, Fixed{shift, s > 0});
}

// e^z past the fixed form's reach: e^z = e^r · 10^k with 0 <= r < ln 10,
// rounded to the wide form; nothing beyond the exponent range.
std::optional<Decimal> exp_wide(const Fixed& z) {
  BigUint k, r;
  BigUint::divmod(z.mag, ln10(), k, r);
  if (!k.fits_wide() || k.to_wide().low() > u128(4) * Decimal::kMaxExponent) return std::nullopt;
  auto k10 = static_cast<int64_t>(k.to_wide().low());
  if (z.negative && !r.is_zero()) {
    // e^-(k ln 10 + r) = e^(ln 10 - r) · 10^-(k + 1)
    BigUint rest = ln10();
    rest -= r;
    r = rest;
    ++k10;
  }
  const auto e = exp_fixed(r, false);  // r < ln 10: never past the range
  return from_big(*e, static_cast<int64_t>(kWork) + (z.negative ? k10 : -k10), true, false);
}

// A logarithm result ± mag / 10^kWork, divided by a fixed-point constant.
std::optional<Decimal> log_over(const Decimal& x, const BigUint& base_ln) {
  if (x.is_negative() || x.is_zero()) return std::nullopt;
  const Fixed v = ln_any(x);
  return from_fixed_stripped(fdiv(v.mag, base_ln), v.negative, false);
}

// A product of kKeep significant digits with everything below them truncated
// and remembered in `sticky`: powers and factorials past the fixed form, whose
// exact values can need thousands of digits, rounded once at the end.
struct Running {
  static constexpr int kKeep = 48;
  BigUint n{u128(1)};
  int64_t scale = 0;
  bool sticky = false;

  // False once the value is far outside the exponent range.
  bool times(const BigUint& m, int64_t m_scale, bool m_sticky) {
    n = n * m;
    scale += m_scale;
    sticky |= m_sticky;
    const int digits = decimal_digits(n);
    if (digits > kKeep) {
      BigUint q, r;
      BigUint::divmod(n, BigUint::pow10(static_cast<unsigned>(digits - kKeep)), q, r);
      sticky |= !r.is_zero();
      n = q;
      scale -= digits - kKeep;
    }
    const int64_t exponent = kKeep - scale;
    return exponent < 2 * Decimal::kMaxExponent && exponent > -2 * Decimal::kMaxExponent;
  }
  std::optional<Decimal> value(bool negative) const { return from_big(n, scale, sticky, negative); }
};

// x^e of either form by squaring, rounded once.
std::optional<Decimal> power_wide(const Decimal& x, uint64_t e, bool reciprocal) {
  const bool negative = x.is_negative() && (e & 1) != 0;
  Running result, base;
  base.n = BigUint(Access::mantissa(x));
  base.scale = x.scale();
  for (;;) {
    if ((e & 1) != 0 && !result.times(base.n, base.scale, base.sticky)) return std::nullopt;
    e >>= 1;
    if (e == 0) break;
    const Running b = base;
    if (!base.times(b.n, b.scale, b.sticky)) return std::nullopt;
  }
  if (!reciprocal) return result.value(negative);
  // 1 / (n · 10^-scale) = (10^(2 kKeep) / n) · 10^(scale - 2 kKeep)
  BigUint q, r;
  BigUint::divmod(BigUint::pow10(2 * Running::kKeep), result.n, q, r);
  return from_big(q, 2 * Running::kKeep - result.scale, result.sticky || !r.is_zero(), negative);
}

// y as p / q with a small q, when y is that fraction as division writes it
// (0.2 is 1/5, 0.6666666666666666666666666667 is 2/3); nothing otherwise.
std::optional<std::pair<int64_t, int64_t>> fraction_of(const Decimal& y) {
  constexpr int64_t kMaxDenominator = 1'000'000;
  // Continued-fraction convergents of |y|; the first whose quotient, as
  // division gives it, is y is the fraction meant.
  if (y.is_wide()) return std::nullopt;
  const u128 m = Access::mantissa(y);
  const u128 unit = kPow10[y.scale()];
  u128 num = m, den = unit;
  int64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
  while (den != 0) {
    const u128 a = num / den;
    if (a > u128(kMaxDenominator) * 1000) return std::nullopt;
    const int64_t p2 = static_cast<int64_t>(a) * p1 + p0;
    const int64_t q2 = static_cast<int64_t>(a) * q1 + q0;
    if (q2 > kMaxDenominator) return std::nullopt;
    const Decimal candidate = *Decimal::from_int(p2).div(Decimal::from_int(q2));
    if (candidate == y.abs()) return std::pair{y.is_negative() ? -p2 : p2, q2};
    const u128 rest = num - a * den;
    num = den;
    den = rest;
    p0 = p1, q0 = q1, p1 = p2, q1 = q2;
  }
  return std::nullopt;
}

// base^e by squaring. When `grows` (base > 1) a value past 2^100 can only
// grow, so the power overflows.
std::optional<BigUint> fixed_power(BigUint base, uint64_t e, bool grows) {
  const BigUint limit = one() << 100;
  BigUint result = one();
  for (;;) {
    if ((e & 1) != 0) {
      result = fmul(result, base);
      if (grows && result > limit) return std::nullopt;
    }
    e >>= 1;
    if (e == 0 || result.is_zero()) return result;
    base = fmul(base, base);
    if (grows && base > limit) return std::nullopt;
  }
}

// x^e when every repeated product is exact: the mantissa power fits 96 bits
// and the scale stays at most 28.
std::optional<Decimal> exact_power(const Decimal& x, uint64_t e) {
  const uint64_t scale = x.scale();
  if (scale != 0 && e > Decimal::kMaxScale / scale) return std::nullopt;
  const u128 m = Access::mantissa(x);
  u128 p = 1;
  if (m != 1) {
    for (uint64_t i = 0; i < e; ++i) {
      if (p > kMaxMantissa / m) return std::nullopt;
      p *= m;
    }
  }
  return Access::make(p, x.is_negative() && (e & 1) != 0, static_cast<uint32_t>(scale * e));
}

}  // namespace

std::optional<Decimal> Decimal::powi(int64_t n) const {
  if (n == 0) return from_int(1);
  if (is_zero()) {
    if (n < 0) return std::nullopt;
    return Decimal{};
  }
  const uint64_t e = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  if (is_wide()) return power_wide(*this, e, n < 0);
  if (const auto p = exact_power(*this, e)) {
    if (n > 0) return p;
    return from_int(1).div(*p);
  }
  const bool negative = negative_ && (e & 1) != 0;
  const bool above_one = abs() > from_int(1);
  if (n > 0) {
    // Repeated multiplication keeps at most scale × n places.
    const int max_scale =
        static_cast<int>(std::min<uint64_t>(kMaxScale, scale_ * std::min<uint64_t>(e, kMaxScale)));
    const auto v = fixed_power(to_fixed(*this), e, above_one);
    if (!v) return power_wide(*this, e, false);
    // The power of m × 10^-s (m without trailing zeros) is a multiple of
    // 10^-28 only when s × n <= 28.
    // Past the exponent range the power rounds to zero at 28 places as before.
    if (small_fixed(*v) && static_cast<uint64_t>(strip_zeros(*this).scale()) * e > kMaxScale) {
      if (auto w = power_wide(*this, e, false)) return w;
    }
    if (auto d = from_fixed(*v, negative, false, max_scale)) return d;
    return power_wide(*this, e, false);
  }
  const auto v = fixed_power(fdiv(one(), to_fixed(*this)), e, !above_one);
  if (!v) return power_wide(*this, e, true);
  // A small quotient that is exact comes out of power_wide the same way.
  if (small_fixed(*v)) {
    if (auto w = power_wide(*this, e, true)) return w;
  }
  const auto d = from_fixed(*v, negative, false, static_cast<int>(kMaxScale));
  if (!d) return power_wide(*this, e, true);
  // An exact quotient takes the smallest scale that holds it, as in div. A
  // power that vanished in fixed point is inexact: 1 / x^n is never zero.
  if (d && !v->is_zero() && to_fixed(*d) == *v) return strip_zeros(*d);
  return d;
}

std::optional<Decimal> Decimal::pow(const Decimal& y) const {
  const Decimal unit = from_int(1);
  if (y.is_zero()) return unit;
  if (is_zero()) {
    if (y.is_negative()) return std::nullopt;  // 1 / 0
    return Decimal{};
  }
  if (*this == unit) return unit;
  if (y == unit) return *this;
  if (!y.has_fraction()) {
    constexpr int64_t kLimit = int64_t(1) << 32;
    const auto n = y.to_int64();
    if (!n || *n >= kLimit || *n <= -kLimit) return std::nullopt;
    return powi(*n);
  }
  const Fixed ln_x = ln_any(abs());
  Fixed z{fmul(ln_x.mag, to_fixed_any(y)), ln_x.negative != y.is_negative()};
  bool negative = false;
  // A negative base has a real power only for p / q with an odd q: the q-th
  // root of |x|^p with the sign of (-1)^p. A quotient rounded to 28 places
  // (2/3) is taken as the fraction it stands for, for any base: 8^(2/3) is 4.
  const auto f = negative_ || y.scale() == static_cast<int32_t>(kMaxScale) ? fraction_of(y) : std::nullopt;
  if (negative_ && (!f || f->second % 2 == 0)) return std::nullopt;
  if (f && f->first < (int64_t{1} << 31) && f->first > -(int64_t{1} << 31)) {
    const auto [p, q] = *f;
    BigUint mag = ln_x.mag;
    mag.mul_small(static_cast<uint32_t>(p < 0 ? -p : p));
    mag.div_small(static_cast<uint32_t>(q));
    z = Fixed{mag, ln_x.negative != (p < 0)};
  }
  if (negative_) negative = (f->first % 2) != 0;
  if (!is_wide()) {
    if (const auto e = exp_fixed(z.mag, z.negative)) {
      if (small_fixed(*e)) {
        if (const auto w = exp_wide(z)) return negative ? w->neg() : *w;
      }
      if (auto d = from_fixed_stripped(*e, negative, false)) return d;
    }
  }
  const auto w = exp_wide(z);
  if (!w) return std::nullopt;
  return negative ? w->neg() : *w;
}

std::optional<Decimal> Decimal::sqrt() const {
  if (is_zero()) return Decimal{};
  if (negative_) return std::nullopt;
  if (is_wide()) {
    // sqrt(m · 10^-s) = sqrt(m · 10^(60 + s mod 2)) · 10^-(30 + ceil(s / 2)).
    const int64_t s = scale_;
    const int64_t odd_s = ((s % 2) + 2) % 2;
    const BigUint n = BigUint(Access::mantissa(*this)) * BigUint::pow10(static_cast<unsigned>(60 + odd_s));
    const BigUint root = n.isqrt();
    return from_big(root, 30 + (s + odd_s) / 2, !(root * root == n), false);
  }
  // Exact when the mantissa, at an even scale, is a perfect square.
  const bool odd = (scale_ & 1) != 0;
  const u128 m = Access::mantissa(*this) * (odd ? 10 : 1);
  const BigUint root = BigUint(m).isqrt();
  const u128 r = root.to_wide().low();
  if (r * r == m) return Access::make(r, false, (scale_ + (odd ? 1 : 0)) / 2);

  const BigUint n =
      BigUint(Access::mantissa(*this)) * BigUint::pow10(2 * kWork - static_cast<unsigned>(scale_));
  const BigUint fixed_root = n.isqrt();
  return from_fixed_stripped(fixed_root, false, !(fixed_root * fixed_root == n));
}

std::optional<Decimal> Decimal::ln() const {
  if (negative_ || is_zero()) return std::nullopt;
  if (*this == from_int(1)) return Decimal{};
  const Fixed v = ln_any(*this);
  return from_fixed_stripped(v.mag, v.negative, false);
}

std::optional<Decimal> Decimal::exp() const {
  if (is_zero()) return from_int(1);
  if (is_wide()) {
    // Below 10^-28 e^x rounds to 1; past 2^96 it is beyond the range either way.
    if (scale_ > 0) return from_int(1);
    return std::nullopt;
  }
  const BigUint fx = to_fixed(*this);
  if (const auto e = exp_fixed(fx, negative_)) {
    // Past the exponent range e^x rounds to zero at 28 places as before.
    if (small_fixed(*e)) {
      if (auto w = exp_wide(Fixed{fx, negative_})) return w;
    }
    if (auto d = from_fixed_stripped(*e, false, false)) return d;
  }
  return exp_wide(Fixed{fx, negative_});
}

// Exact powers of the base answer at once: "log 100" is common, and the
// fixed-point logarithm costs several microseconds.
std::optional<Decimal> Decimal::log2() const {
  const u128 m = Access::mantissa(*this);
  if (!negative_ && !is_wide() && scale_ == 0 && m != 0 && (m & (m - 1)) == 0) return from_int(bit_length(m) - 1);
  return log_over(*this, ln2());
}

std::optional<Decimal> Decimal::log10() const {
  u128 m = Access::mantissa(*this);
  if (!negative_ && m != 0) {
    const int zeros = drop_trailing_zeros(m, kMaxPow10);
    if (m == 1) return from_int(static_cast<int64_t>(zeros) - scale_);
  }
  return log_over(*this, ln10());
}

std::optional<Decimal> Decimal::asinh() const {
  if (is_zero()) return Decimal{};
  if (is_wide()) {
    // Below 10^-28 asinh x = x to far more digits than are kept; past 2^96
    // it is ln 2|x| with an error below 10^-58.
    if (scale_ > 0) return *this;
    return from_fixed_stripped(ln_any(abs().mul(from_int(2)).value_or(abs())).mag, negative_, false);
  }
  // ln(|x| + sqrt(x² + 1)) with the sign of x: no cancellation for x < 0.
  const BigUint fx = to_fixed(abs());
  BigUint sq = fmul(fx, fx);
  sq += one();
  BigUint s = fsqrt(sq);
  s += fx;
  return from_fixed_stripped(ln_fixed(s).mag, negative_, false);
}

std::optional<Decimal> Decimal::acosh() const {
  if (*this < from_int(1)) return std::nullopt;
  if (is_wide()) return from_fixed_stripped(ln_any(mul(from_int(2)).value_or(*this)).mag, false, false);
  const BigUint fx = to_fixed(*this);
  BigUint sq = fmul(fx, fx);
  sq -= one();
  BigUint s = fsqrt(sq);
  s += fx;
  return from_fixed_stripped(ln_fixed(s).mag, false, false);
}

std::optional<Decimal> Decimal::atanh() const {
  if (abs() >= from_int(1)) return std::nullopt;
  if (is_zero()) return Decimal{};
  if (is_wide()) return *this;  // below 10^-28: atanh x = x to the digits kept
  // ln((1 + |x|) / (1 - |x|)) / 2 with the sign of x.
  const BigUint fx = to_fixed(abs());
  BigUint num = one();
  num += fx;
  BigUint den = one();
  den -= fx;
  BigUint v = ln_fixed(fdiv(num, den)).mag >> 1;
  return from_fixed_stripped(v, negative_, false);
}

std::optional<Decimal> Decimal::rem_two_pi() const {
  if (is_wide()) return std::nullopt;
  BigUint q, r;
  BigUint::divmod(to_fixed(*this), half_pi() << 2, q, r);
  return from_fixed_stripped(r, negative_, false);
}

std::optional<Decimal> Decimal::atan2(const Decimal& y, const Decimal& x) {
  if (y.is_zero() && !x.is_negative()) return Decimal{};
  // Only the ratio matters: a wide pair is brought to magnitudes near 1 by
  // one power of ten.
  int64_t shift = 0;
  if (y.is_wide() || x.is_wide()) shift = std::max(y.is_zero() ? INT32_MIN : y.exponent(), x.is_zero() ? INT32_MIN : x.exponent());
  const auto rescaled = [shift](const Decimal& d) {
    return from_big(BigUint(Access::mantissa(d)), static_cast<int64_t>(d.scale()) + shift, false, false).value_or(Decimal{});
  };
  const BigUint fy = to_fixed_any(shift != 0 ? rescaled(y) : y.abs());
  const BigUint fx = to_fixed_any(shift != 0 ? rescaled(x) : x.abs());
  // The angle of (|x|, |y|) in [0, pi/2], from the smaller ratio so that
  // the series argument stays at most 1.
  BigUint t;
  if (!(fy > fx)) {
    t = atan_fixed(fdiv(fy, fx));
  } else {
    t = half_pi();
    t -= atan_fixed(fdiv(fx, fy));
  }
  if (x.is_negative()) {
    BigUint pi = half_pi() << 1;
    pi -= t;
    t = pi;
  }
  return from_fixed_stripped(t, y.is_negative(), false);
}

}  // namespace ravix::decimal
