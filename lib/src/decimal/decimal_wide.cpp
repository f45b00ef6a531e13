// The wide form of Decimal: values past 2^96 or below 10^-28, and fixed
// operands whose result the fixed form cannot hold. Exact intermediate values
// are built in BigUint and rounded once, half to even, to 28 significant
// digits. Nothing here is on the path of fixed operands that succeed.

#include <algorithm>
#include <cstdlib>

#include "decimal/rounding.h"

namespace ravix::decimal {

namespace {

constexpr int kDigits = Decimal::kWideDigits;
// Operands further apart than this in decimal exponent only round each other.
constexpr int kApart = 64;

BigUint big_of(const Decimal& d) { return BigUint(Access::mantissa(d)); }

BigUint shifted(BigUint n, int64_t k) { return k <= 0 ? n : n * BigUint::pow10(static_cast<unsigned>(k)); }

bool odd(const BigUint& n) { return !n.is_zero() && n.to_wide().is_odd(); }

}  // namespace

int decimal_digits(u128 v) {
  if (v == 0) return 0;
  // floor(bits × log10 2) digits or one more (1233 / 4096 is just below
  // log10 2, close enough for 128 bits): one comparison instead of a walk
  // up the powers of ten, which every answer's exponent took.
  const int t = (bit_length(v) * 1233) >> 12;
  return t + (v >= kPow10[static_cast<size_t>(t)] ? 1 : 0);
}

int decimal_digits(const BigUint& v) {
  if (v.is_zero()) return 0;
  // floor(bits × log10 2) or one more.
  int d = static_cast<int>((static_cast<int64_t>(v.bit_length()) - 1) * 30103 / 100000) + 1;
  if (!(v < BigUint::pow10(static_cast<unsigned>(d)))) ++d;
  return d;
}

bool small_and_inexact(Wide n, int scale) {
  const bool tail = n.div_pow10(scale - static_cast<int>(Decimal::kMaxScale));
  return tail && n.fits_mantissa() && small_at_max_scale(n.low());
}

Decimal small_product(Wide n, int scale, bool negative) {
  int digits = static_cast<int>(static_cast<int64_t>(n.bit_length() - 1) * 30103 / 100000) + 1;
  if (compare(n, Wide::mul(kPow10[digits / 2], kPow10[digits - digits / 2])) >= 0) ++digits;
  int digit = 0;
  bool tail = false;
  if (digits > kDigits) {
    const int k = digits - kDigits;
    tail = n.div_pow10(k - 1);
    digit = static_cast<int>(n.div_small(10));
    scale -= k;
  }
  u128 m = n.low();
  if (rounds_up(Rounding::HalfEven, digit, tail, (m & 1) != 0, negative)) ++m;
  scale -= drop_trailing_zeros(m, kMaxPow10);
  return Access::make(m, negative, scale);
}

std::optional<Decimal> from_big(BigUint n, int64_t scale, bool sticky, bool negative) {
  if (n.is_zero()) return sticky ? std::nullopt : std::optional<Decimal>(Decimal{});
  int digits = decimal_digits(n);
  if (!sticky) {
    // An exact value: its trailing zeros first, so that one the fixed form
    // holds is found whatever its written length.
    while (digits > kMaxPow10) {
      BigUint q = n;
      if (q.div_small(10) != 0) break;
      n = q;
      --scale;
      --digits;
    }
    if (digits <= kMaxPow10) {
      u128 m = n.to_wide().low();
      scale -= drop_trailing_zeros(m, kMaxPow10);
      if (scale >= 0 && scale <= Decimal::kMaxScale && m <= kMaxMantissa) {
        return Access::make(m, negative, static_cast<int32_t>(scale));
      }
      if (scale < 0 && scale >= -kMaxPow10 && m <= kMantissaDiv[-scale]) {
        return Access::make(m * kPow10[-scale], negative, 0);
      }
      n = BigUint(m);
      digits = decimal_digits(m);
    }
  }
  u128 m = 0;
  if (digits > kDigits) {
    const int k = digits - kDigits;
    BigUint q, r;
    const BigUint unit = BigUint::pow10(static_cast<unsigned>(k));
    BigUint::divmod(n, unit, q, r);
    const int half = compare(r << 1, unit);
    m = q.to_wide().low();
    if (half > 0 || (half == 0 && (sticky || odd(q)))) ++m;
    scale -= k;
  } else {
    m = n.to_wide().low();  // a tail below the last of at most 28 digits rounds down
  }
  scale -= drop_trailing_zeros(m, kMaxPow10);
  const int64_t exponent = decimal_digits(m) - 1 - scale;
  if (exponent > Decimal::kMaxExponent || exponent < -Decimal::kMaxExponent) return std::nullopt;
  if (scale >= 0 && scale <= Decimal::kMaxScale) return Access::make(m, negative, static_cast<int32_t>(scale));
  if (scale < 0 && scale >= -kMaxPow10 && m <= kMantissaDiv[-scale]) {
    return Access::make(m * kPow10[-scale], negative, 0);
  }
  return Access::make(m, negative, static_cast<int32_t>(scale));
}

std::optional<Decimal> wide_add(const Decimal& a, const Decimal& b, bool b_negative) {
  if (b.is_zero()) return a;
  if (a.is_zero()) return from_big(big_of(b), b.scale(), false, b_negative);
  const bool a_negative = a.is_negative();
  const int64_t ea = a.exponent(), eb = b.exponent();
  BigUint x = big_of(a), y = big_of(b);
  int64_t scale = std::max<int64_t>(a.scale(), b.scale());
  if (std::llabs(ea - eb) > kApart) {
    // The smaller one lies far below the last kept digit of the larger: it
    // only decides the direction of a tail, written as one unit 30 places down.
    const bool a_larger = ea > eb;
    const Decimal& big = a_larger ? a : b;
    scale = static_cast<int64_t>(big.scale()) + 30;
    BigUint n = shifted(big_of(big), 30);
    const bool big_negative = a_larger ? a_negative : b_negative;
    if (a_negative == b_negative) {
      n += BigUint(u128(1));
    } else {
      n -= BigUint(u128(1));
    }
    return from_big(n, scale, false, big_negative);
  }
  x = shifted(x, scale - a.scale());
  y = shifted(y, scale - b.scale());
  if (a_negative == b_negative) {
    x += y;
    return from_big(x, scale, false, a_negative);
  }
  if (compare(x, y) >= 0) {
    x -= y;
    return from_big(x, scale, false, a_negative);
  }
  y -= x;
  return from_big(y, scale, false, b_negative);
}

std::optional<Decimal> wide_mul(const Decimal& a, const Decimal& b) {
  if (a.is_zero() || b.is_zero()) return Decimal{};
  return from_big(big_of(a) * big_of(b), static_cast<int64_t>(a.scale()) + b.scale(), false,
                  a.is_negative() != b.is_negative());
}

std::optional<Decimal> wide_div(const Decimal& a, const Decimal& b) {
  if (b.is_zero()) return std::nullopt;
  if (a.is_zero()) return Decimal{};
  // 60 more places than the operands have: a quotient of at least 31 digits.
  constexpr int kExtra = 60;
  BigUint q, r;
  BigUint::divmod(shifted(big_of(a), kExtra), big_of(b), q, r);
  return from_big(q, static_cast<int64_t>(a.scale()) - b.scale() + kExtra, !r.is_zero(),
                  a.is_negative() != b.is_negative());
}

std::optional<Decimal> wide_rem(const Decimal& a, const Decimal& b) {
  if (b.is_zero()) return std::nullopt;
  if (a.is_zero() || wide_compare_magnitude(a, b) < 0) return a;
  // |a| >= |b|: b has at most 29 places more than a, and a's mantissa is
  // brought to b's scale modulo b in runs of digits.
  const int64_t scale = std::max<int64_t>(a.scale(), b.scale());
  const BigUint y = shifted(big_of(b), scale - b.scale());
  BigUint q, r;
  BigUint::divmod(big_of(a), y, q, r);
  for (int64_t k = scale - a.scale(); k > 0;) {
    const int64_t step = std::min<int64_t>(k, 18);
    BigUint::divmod(shifted(r, step), y, q, r);
    k -= step;
  }
  return from_big(r, scale, false, a.is_negative());
}

int wide_compare_magnitude(const Decimal& a, const Decimal& b) {
  if (a.is_zero() || b.is_zero()) return (a.is_zero() ? 0 : 1) - (b.is_zero() ? 0 : 1);
  const int64_t ea = a.exponent(), eb = b.exponent();
  if (ea != eb) return ea < eb ? -1 : 1;
  const int64_t scale = std::max<int64_t>(a.scale(), b.scale());
  return compare(shifted(big_of(a), scale - a.scale()), shifted(big_of(b), scale - b.scale()));
}

std::optional<Decimal> wide_from_digits(std::string_view digits, int64_t exp10, bool negative) {
  size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return Decimal{};
  digits.remove_prefix(first);
  // Digits past these only round: they become the tail.
  constexpr size_t kKeep = 40;
  bool sticky = false;
  if (digits.size() > kKeep) {
    sticky = digits.find_first_not_of('0', kKeep) != std::string_view::npos;
    exp10 += static_cast<int64_t>(digits.size() - kKeep);
    digits = digits.substr(0, kKeep);
  }
  // Far outside the range even with every digit: fail before building it.
  if (exp10 > 4 * Decimal::kMaxExponent || exp10 < -4 * Decimal::kMaxExponent) return std::nullopt;
  BigUint n;
  for (const char c : digits) {
    n.mul_small(10);
    n += BigUint(u128(static_cast<unsigned>(c - '0')));
  }
  return from_big(n, -exp10, sticky, negative);
}

Decimal wide_round(const Decimal& d, int places, Rounding mode) {
  if (d.scale() <= places) return d;
  const int64_t k = static_cast<int64_t>(d.scale()) - places;
  const u128 m = Access::mantissa(d);
  u128 q = 0;
  int digit = 0;
  bool tail = true;
  if (k <= kMaxPow10) {
    q = m / kPow10[k];
    const u128 rest = m % kPow10[k];
    digit = static_cast<int>(rest / kPow10[k - 1]);
    tail = rest % kPow10[k - 1] != 0;
  }
  if (rounds_up(mode, digit, tail, (q & 1) != 0, d.is_negative())) ++q;
  // A rounded wide value has at most 29 digits and stays within the range.
  return *from_big(BigUint(q), places, false, d.is_negative());
}

std::string wide_to_string(const Decimal& d) {
  const std::string digits = d.mantissa_digits();
  std::string out = d.is_negative() ? "-" : "";
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1, std::string::npos);
  }
  out += 'e';
  out += std::to_string(d.exponent());
  return out;
}

}  // namespace ravix::decimal
