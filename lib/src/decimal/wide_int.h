#pragma once
// Fixed-width unsigned integers used inside the decimal sources: 128-bit
// helpers with powers of ten, and a 256-bit accumulator wide enough for any
// exact sum, product or scale alignment of two 96-bit mantissas.

#include <array>
#include <cstdint>

namespace ravix::decimal {

__extension__ typedef unsigned __int128 u128;  // GCC and Clang both provide it

inline constexpr u128 kMaxMantissa = (u128(1) << 96) - 1;
inline constexpr int kMaxPow10 = 38;  // 10^38 is the largest power of ten in 128 bits

inline constexpr std::array<u128, kMaxPow10 + 1> kPow10 = [] {
  std::array<u128, kMaxPow10 + 1> t{};
  u128 v = 1;
  for (auto& e : t) {
    e = v;
    v *= 10;  // wraps once past 10^38; that value is never stored
  }
  return t;
}();

// kMantissaDiv[k] = kMaxMantissa / 10^k: m * 10^k fits the mantissa iff m <= kMantissaDiv[k].
inline constexpr std::array<u128, kMaxPow10 + 1> kMantissaDiv = [] {
  std::array<u128, kMaxPow10 + 1> t{};
  for (int k = 0; k <= kMaxPow10; ++k) t[k] = kMaxMantissa / kPow10[k];
  return t;
}();

int bit_length(u128 v);

// Removes up to `limit` trailing decimal zeros from m (m < 2^96) and returns
// how many; a zero m loses all `limit`.
int drop_trailing_zeros(u128& m, int limit);

// m * 10^k when it fits the mantissa, else false.
inline bool scale_up_fits(u128 m, int k, u128& out) {
  if (k > kMaxPow10 || m > kMantissaDiv[k]) return false;
  out = m * kPow10[k];
  return true;
}

class Wide {
 public:
  Wide() = default;
  explicit Wide(u128 v) : w_{static_cast<uint64_t>(v), static_cast<uint64_t>(v >> 64), 0, 0} {}

  static Wide mul(u128 a, u128 b);
  // m * 10^k for k up to 38.
  static Wide scaled(u128 m, int k);

  bool fits_mantissa() const { return w_[3] == 0 && w_[2] == 0 && (w_[1] >> 32) == 0; }
  bool fits_u128() const { return w_[3] == 0 && w_[2] == 0; }
  u128 low() const { return (u128(w_[1]) << 64) | w_[0]; }
  bool is_zero() const { return (w_[0] | w_[1] | w_[2] | w_[3]) == 0; }
  bool is_odd() const { return (w_[0] & 1) != 0; }
  int bit_length() const;
  uint64_t limb(int i) const { return w_[i]; }
  void set_limb(int i, uint64_t v) { w_[i] = v; }

  void add(const Wide& o);  // callers keep sums below 2^256
  void sub(const Wide& o);  // requires *this >= o
  // Divides in place by d != 0 and returns the remainder.
  uint64_t div_small(uint64_t d);
  // Divides in place by 10^k; true when a non-zero remainder was dropped.
  bool div_pow10(int k);

  friend int compare(const Wide& a, const Wide& b);

 private:
  std::array<uint64_t, 4> w_{};
};

}  // namespace ravix::decimal
