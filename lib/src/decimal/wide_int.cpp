/*
 * Holds 128-bit helpers and the four-limb Wide integer. mul builds a full 256-bit product from
 * 64-bit partial products. add and sub carry or borrow across limbs from the low end. div_small
 * divides from the top limb down. div_pow10 chains div_small in steps of at most 10^19 and reports
 * whether any remainder was dropped. compare orders values by looking at limbs from the top.
 */
#include "decimal/wide_int.h"

#include <algorithm>
#include <bit>

namespace ravix::decimal {

int bit_length(u128 v) {
  const auto hi = static_cast<uint64_t>(v >> 64);
  if (hi != 0) return 128 - std::countl_zero(hi);
  return 64 - std::countl_zero(static_cast<uint64_t>(v));
}

int drop_trailing_zeros(u128& m, int limit) {
  if (limit <= 0) return 0;
  // A zero m keeps its value and counts all `limit` zeros.
  if (m == 0) return limit;
  // Split once at 10^19 so that the digit loop runs on 64-bit halves.
  constexpr uint64_t kSplit = 10'000'000'000'000'000'000ULL;
  // Since m < 2^96, high is below about 7.9 × 10^9 and low below 10^19, so both fit 64 bits.
  const auto high = static_cast<uint64_t>(m / kSplit);
  const auto low = static_cast<uint64_t>(m - u128(high) * kSplit);
  int zeros = 0;
  uint64_t part = low;
  if (low == 0) {
    // For m = 5 × 10^20: low is 0 and high is 50, so the count goes from 19 to 20.
    zeros = 19;
    part = high;  // non-zero since m is
  }
  while (zeros < limit && part % 10 == 0) {
    part /= 10;
    ++zeros;
  }
  // Caps the count when low was zero but the limit is below 19.
  zeros = std::min(zeros, limit);
  if (zeros > 0) m /= kPow10[zeros];
  return zeros;
}

Wide Wide::mul(u128 a, u128 b) {
  const auto a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
  const auto b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
  const u128 p00 = u128(a0) * b0, p01 = u128(a0) * b1, p10 = u128(a1) * b0, p11 = u128(a1) * b1;
  Wide r;
  r.w_[0] = static_cast<uint64_t>(p00);
  // Three terms, each below 2^64, so the sum fits 128 bits and carries into the next limb.
  const u128 mid = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
  r.w_[1] = static_cast<uint64_t>(mid);
  const u128 high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<uint64_t>(p11);
  r.w_[2] = static_cast<uint64_t>(high);
  // A product of two 128-bit values fits 256 bits, so this top limb cannot overflow.
  r.w_[3] = static_cast<uint64_t>((high >> 64) + (p11 >> 64));
  return r;
}

Wide Wide::scaled(u128 m, int k) { return k == 0 ? Wide(m) : mul(m, kPow10[k]); }

int Wide::bit_length() const {
  for (int i = 3; i >= 0; --i) {
    if (w_[i] != 0) return 64 * i + 64 - std::countl_zero(w_[i]);
  }
  return 0;
}

void Wide::add(const Wide& o) {
  uint64_t carry = 0;
  for (int i = 0; i < 4; ++i) {
    const u128 s = u128(w_[i]) + o.w_[i] + carry;
    w_[i] = static_cast<uint64_t>(s);
    carry = static_cast<uint64_t>(s >> 64);
  }
}

void Wide::sub(const Wide& o) {
  uint64_t borrow = 0;
  for (int i = 0; i < 4; ++i) {
    const uint64_t x = w_[i], y = o.w_[i];
    const uint64_t d = x - y - borrow;
    // Wraps when y exceeds x, or when they are equal and a borrow comes in.
    borrow = (x < y || (x == y && borrow != 0)) ? 1 : 0;
    w_[i] = d;
  }
}

uint64_t Wide::div_small(uint64_t d) {
  uint64_t rem = 0;
  for (int i = 3; i >= 0; --i) {
    if (rem == 0) {
      // Plain 64-bit division while nothing is carried: the high limbs are usually zero.
      const uint64_t x = w_[i];
      w_[i] = x / d;
      rem = x - w_[i] * d;
      continue;
    }
    // rem < d, so the quotient is below 2^64 and fits one limb.
    const u128 cur = (u128(rem) << 64) | w_[i];
    const u128 q = cur / d;
    w_[i] = static_cast<uint64_t>(q);
    rem = static_cast<uint64_t>(cur - q * d);
  }
  return rem;
}

bool Wide::div_pow10(int k) {
  bool dropped = false;
  // 10^19 is the largest power of ten that fits one limb.
  while (k > 0) {
    const int step = k < 19 ? k : 19;
    // The full remainder is non-zero exactly when some step's remainder is non-zero.
    dropped |= div_small(static_cast<uint64_t>(kPow10[step])) != 0;
    k -= step;
  }
  return dropped;
}

int compare(const Wide& a, const Wide& b) {
  for (int i = 3; i >= 0; --i) {
    if (a.w_[i] != b.w_[i]) return a.w_[i] < b.w_[i] ? -1 : 1;
  }
  return 0;
}

}  // namespace ravix::decimal
