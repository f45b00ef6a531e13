// Whole-number operations of Decimal: literals and digits in radix 2, 8 and
// 16, factorial, greatest common divisor and least common multiple. All work
// on the 96-bit mantissa directly and are exact.

#include "decimal/decimal.h"
#include "decimal/rounding.h"

namespace ravix::decimal {

namespace {

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// The magnitude of an integral Decimal, nothing when it has a fraction or is
// wide (a rounded value past 2^96 has no exact divisors to speak of).
std::optional<u128> whole_magnitude(const Decimal& d) {
  if (d.is_wide() || d.has_fraction()) return std::nullopt;
  return Access::mantissa(d.trunc());
}

u128 gcd_of(u128 a, u128 b) {
  while (b != 0) {
    const u128 r = a % b;
    a = b;
    b = r;
  }
  return a;
}

}  // namespace

std::optional<Decimal> Decimal::parse_radix(std::string_view digits, unsigned radix) {
  if (digits.empty() || (radix != 2 && radix != 8 && radix != 16)) return std::nullopt;
  u128 m = 0;
  for (const char c : digits) {
    const int v = digit_value(c);
    if (v >= static_cast<int>(radix)) return std::nullopt;
    if (m > (kMaxMantissa - static_cast<u128>(v)) / radix) return std::nullopt;
    m = m * radix + static_cast<u128>(v);
  }
  return Access::make(m, false, 0);
}

std::string Decimal::radix_digits(unsigned radix) const {
  if (is_wide()) return "";  // no exact digits: the caller says it cannot
  u128 m = Access::mantissa(trunc());
  std::string out;
  do {
    out.insert(out.begin(), "0123456789abcdef"[static_cast<unsigned>(m % radix)]);
    m /= radix;
  } while (m != 0);
  return out;
}

std::optional<Decimal> Decimal::factorial() const {
  const auto n = whole_magnitude(*this);
  if (!n || negative_) return std::nullopt;
  u128 r = 1;
  u128 k = 2;
  for (; k <= *n; ++k) {
    // 27! is the last that fits 96 bits, so the loop ends early either way.
    if (r > kMaxMantissa / k) break;
    r *= k;
  }
  if (k > *n) return Access::make(r, false, 0);
  // 3249! is past 10^10000: larger ones fail without the loop.
  if (*n > 3300) return std::nullopt;
  // The rest of the product with 48 significant digits, the digits below
  // them truncated and remembered, rounded once.
  constexpr int kKeep = 48;
  BigUint p(r);
  int64_t scale = 0;
  bool sticky = false;
  for (; k <= *n; ++k) {
    p.mul_small(static_cast<uint32_t>(k));
    const int digits = decimal_digits(p);
    if (digits > kKeep) {
      BigUint q, rest;
      BigUint::divmod(p, BigUint::pow10(static_cast<unsigned>(digits - kKeep)), q, rest);
      sticky |= !rest.is_zero();
      p = q;
      scale -= digits - kKeep;
    }
  }
  return from_big(p, scale, sticky, false);
}

std::optional<Decimal> Decimal::gcd(const Decimal& o) const {
  const auto a = whole_magnitude(*this);
  const auto b = whole_magnitude(o);
  if (!a || !b) return std::nullopt;
  return Access::make(gcd_of(*a, *b), false, 0);
}

std::optional<Decimal> Decimal::lcm(const Decimal& o) const {
  const auto a = whole_magnitude(*this);
  const auto b = whole_magnitude(o);
  if (!a || !b) return std::nullopt;
  if (*a == 0 || *b == 0) return Decimal{};
  const u128 q = *a / gcd_of(*a, *b);
  if (q > kMaxMantissa / *b) return std::nullopt;
  return Access::make(q * *b, false, 0);
}

}  // namespace ravix::decimal
