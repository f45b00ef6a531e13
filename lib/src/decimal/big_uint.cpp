/*
 * Implements unsigned integers of any size as a vector of 32-bit limbs with no leading zero limbs,
 * so zero is the empty vector. Every mutating step ends with trim to keep that invariant, which
 * compare relies on when it orders by limb count first. Products and quotient digits are formed in
 * 64-bit intermediates. isqrt repeats divmod in Newton steps, and to_wide with fits_wide returns
 * results to the 256-bit Wide type.
 */
#include "decimal/big_uint.h"

#include <algorithm>
#include <bit>

namespace ravix::decimal {

BigUint::BigUint(u128 v) {
  // Peels off 32 bits at a time; zero leaves no limbs.
  for (; v != 0; v >>= 32) limbs_.push_back(static_cast<uint32_t>(v));
}

BigUint::BigUint(const Wide& w) {
  // Splits each of Wide's four 64-bit limbs into a low and a high half; trim then drops zero top
  // limbs.
  for (int i = 0; i < 4; ++i) {
    limbs_.push_back(static_cast<uint32_t>(w.limb(i)));
    limbs_.push_back(static_cast<uint32_t>(w.limb(i) >> 32));
  }
  trim();
}

BigUint BigUint::pow10(unsigned n) {
  BigUint r(u128(1));
  // Multiplies by 10^9, the largest power of ten that fits a 32-bit factor, then by the remaining
  // smaller power: n = 20 takes two steps of 10^9 and one of 10^2.
  for (; n >= 9; n -= 9) r.mul_small(1'000'000'000);
  return r.mul_small(static_cast<uint32_t>(kPow10[n]));
}

void BigUint::trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

int BigUint::bit_length() const {
  if (limbs_.empty()) return 0;
  // For limbs {0, 1} this gives 64 - 31 = 33 bits.
  return static_cast<int>(32 * limbs_.size()) - std::countl_zero(limbs_.back());
}

Wide BigUint::to_wide() const {
  Wide w;
  // Even-index limbs fill the low half of a Wide limb and odd ones the high half; limbs past the
  // eighth are dropped, which fits_wide reports.
  for (size_t i = 0; i < limbs_.size() && i < 8; ++i) {
    const uint64_t part = uint64_t(limbs_[i]) << (32 * (i % 2));
    w.set_limb(static_cast<int>(i / 2), w.limb(static_cast<int>(i / 2)) | part);
  }
  return w;
}

BigUint& BigUint::operator+=(const BigUint& o) {
  // Growing to the longer operand lets one loop cover both; a final carry adds one limb.
  if (limbs_.size() < o.limbs_.size()) limbs_.resize(o.limbs_.size(), 0);
  uint64_t carry = 0;
  for (size_t i = 0; i < limbs_.size(); ++i) {
    const uint64_t s = uint64_t(limbs_[i]) + (i < o.limbs_.size() ? o.limbs_[i] : 0) + carry;
    limbs_[i] = static_cast<uint32_t>(s);
    carry = s >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  return *this;
}

BigUint& BigUint::operator-=(const BigUint& o) {
  int64_t borrow = 0;
  // Runs over this value's limbs only, so it depends on the precondition *this >= o.
  for (size_t i = 0; i < limbs_.size(); ++i) {
    int64_t d = int64_t(limbs_[i]) - (i < o.limbs_.size() ? o.limbs_[i] : 0) - borrow;
    borrow = d < 0 ? 1 : 0;
    if (d < 0) d += int64_t(1) << 32;
    limbs_[i] = static_cast<uint32_t>(d);
  }
  trim();
  return *this;
}

BigUint BigUint::operator*(const BigUint& o) const {
  BigUint r;
  if (is_zero() || o.is_zero()) return r;
  r.limbs_.assign(limbs_.size() + o.limbs_.size(), 0);
  for (size_t i = 0; i < limbs_.size(); ++i) {
    uint64_t carry = 0;
    for (size_t j = 0; j < o.limbs_.size(); ++j) {
      // Cannot overflow: (2^32-1)^2 + 2(2^32-1) = 2^64 - 1.
      const uint64_t t = uint64_t(limbs_[i]) * o.limbs_[j] + r.limbs_[i + j] + carry;
      r.limbs_[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    // The row's last carry lands in a slot no earlier row has written yet.
    r.limbs_[i + o.limbs_.size()] = static_cast<uint32_t>(carry);
  }
  r.trim();
  return r;
}

BigUint& BigUint::mul_small(uint32_t f) {
  uint64_t carry = 0;
  for (auto& limb : limbs_) {
    const uint64_t t = uint64_t(limb) * f + carry;
    limb = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  trim();
  return *this;
}

uint32_t BigUint::div_small(uint32_t d) {
  uint64_t rem = 0;
  for (size_t i = limbs_.size(); i-- > 0;) {
    // Long division from the top limb: the remainder so far, always below d, joined with the next
    // limb.
    const uint64_t cur = (rem << 32) | limbs_[i];
    limbs_[i] = static_cast<uint32_t>(cur / d);
    rem = cur % d;
  }
  trim();
  return static_cast<uint32_t>(rem);
}

BigUint BigUint::operator<<(unsigned bits) const {
  BigUint r;
  if (is_zero()) return r;
  const unsigned words = bits / 32, shift = bits % 32;
  // One extra limb catches the bits shifted out of the top.
  r.limbs_.assign(limbs_.size() + words + 1, 0);
  for (size_t i = 0; i < limbs_.size(); ++i) {
    const uint64_t v = uint64_t(limbs_[i]) << shift;
    r.limbs_[i + words] |= static_cast<uint32_t>(v);
    r.limbs_[i + words + 1] |= static_cast<uint32_t>(v >> 32);
  }
  r.trim();
  return r;
}

BigUint BigUint::operator>>(unsigned bits) const {
  BigUint r;
  const size_t words = bits / 32;
  const unsigned shift = bits % 32;
  if (words >= limbs_.size()) return r;
  r.limbs_.assign(limbs_.size() - words, 0);
  for (size_t i = 0; i < r.limbs_.size(); ++i) {
    uint64_t v = limbs_[i + words];
    // Pulls in the next higher limb so its low bits fill the top of each result limb.
    if (i + words + 1 < limbs_.size()) v |= uint64_t(limbs_[i + words + 1]) << 32;
    r.limbs_[i] = static_cast<uint32_t>(v >> shift);
  }
  r.trim();
  return r;
}

int compare(const BigUint& a, const BigUint& b) {
  // Comparing sizes first is only valid because trim leaves no leading zero limbs.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

// Schoolbook long division with normalised divisor (Knuth, vol. 2, 4.3.1 D).
void BigUint::divmod(const BigUint& a, const BigUint& b, BigUint& q, BigUint& r) {
  if (compare(a, b) < 0) {
    r = a;
    q = BigUint();
    return;
  }
  // A one-limb divisor goes through div_small, whose remainder is below 2^32.
  if (b.limbs_.size() == 1) {
    q = a;
    r = BigUint(u128(q.div_small(b.limbs_[0])));
    return;
  }
  const size_t n = b.limbs_.size(), m = a.limbs_.size() - n;
  // Normalisation: shifting both operands so the divisor's top limb has its high bit set keeps
  // each quotient-digit estimate close to the true digit.
  const auto shift = static_cast<unsigned>(std::countl_zero(b.limbs_.back()));
  const BigUint vn_big = b << shift;
  std::vector<uint32_t> vn = vn_big.limbs_;
  std::vector<uint32_t> un = (a << shift).limbs_;
  // One extra top limb holds the bits shifted out of a.
  un.resize(a.limbs_.size() + 1, 0);
  q.limbs_.assign(m + 1, 0);

  constexpr uint64_t kBase = uint64_t(1) << 32;
  for (size_t j = m + 1; j-- > 0;) {
    // Estimates the quotient digit from the top two limbs of the current remainder and the
    // divisor's top limb.
    const uint64_t num = (uint64_t(un[j + n]) << 32) | un[j + n - 1];
    uint64_t qhat = num / vn[n - 1];
    uint64_t rhat = num % vn[n - 1];
    // The second divisor limb corrects qhat downward; once rhat reaches the base the test can no
    // longer succeed, so the loop stops.
    while (qhat >= kBase || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
      --qhat;
      rhat += vn[n - 1];
      if (rhat >= kBase) break;
    }
    int64_t borrow = 0;
    // Subtracts qhat times the divisor from un at offset j, carrying each product's high half in
    // borrow.
    for (size_t i = 0; i < n; ++i) {
      const uint64_t p = qhat * vn[i];
      const int64_t t = int64_t(un[i + j]) - borrow - int64_t(p & 0xffffffffU);
      un[i + j] = static_cast<uint32_t>(t);
      borrow = int64_t(p >> 32) - (t >> 32);
    }
    const int64_t t = int64_t(un[j + n]) - borrow;
    un[j + n] = static_cast<uint32_t>(t);
    if (t < 0) {
      // qhat was one too large: add the divisor back.
      --qhat;
      uint64_t carry = 0;
      for (size_t i = 0; i < n; ++i) {
        const uint64_t s = uint64_t(un[i + j]) + vn[i] + carry;
        un[i + j] = static_cast<uint32_t>(s);
        carry = s >> 32;
      }
      un[j + n] = static_cast<uint32_t>(un[j + n] + carry);
    }
    q.limbs_[j] = static_cast<uint32_t>(qhat);
  }
  q.trim();
  // The low n limbs of un hold the normalised remainder; the right shift undoes the normalisation.
  r.limbs_.assign(un.begin(), un.begin() + static_cast<std::ptrdiff_t>(n));
  r.trim();
  r = r >> shift;
}

BigUint BigUint::isqrt() const {
  if (is_zero()) return BigUint();
  // Newton's iteration falls monotonically from any start above the root.
  BigUint x = BigUint(u128(1)) << static_cast<unsigned>((bit_length() + 1) / 2);
  for (;;) {
    BigUint q, r;
    divmod(*this, x, q, r);
    q += x;
    q = q >> 1;
    // Stops when the next value no longer falls, leaving floor(sqrt). For 100: 16 gives (6+16)/2 =
    // 11, then (9+11)/2 = 10, then (10+10)/2 = 10, which is not below 10, so the result is 10.
    if (!(q < x)) return x;
    x = q;
  }
}

}  // namespace ravix::decimal
