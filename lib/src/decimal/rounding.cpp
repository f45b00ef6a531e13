/*
 * Decides for each rounding mode whether dropped digits push the kept magnitude up, and uses that
 * to fit a 256-bit value into a 96-bit mantissa at the largest allowed scale. fit divides the
 * value by ten until its rounded mantissa fits, carrying the first dropped digit and a tail flag
 * into each check. strip_zeros removes trailing zeros without going below scale 0.
 */
#include "decimal/rounding.h"

#include <algorithm>

namespace ravix::decimal {

bool rounds_up(Rounding mode, int digit, bool tail, bool kept_odd, bool negative) {
  const bool any = digit != 0 || tail;
  switch (mode) {
    case Rounding::HalfEven:
      // Ties go to the even kept value: 2.5 keeps 2 and 3.5 becomes 4, but 2.51 rises because its
      // tail is non-zero.
      return digit > 5 || (digit == 5 && (tail || kept_odd));
    case Rounding::HalfAway:
      return digit >= 5;
    case Rounding::TowardZero:
      return false;
    case Rounding::Floor:
      return negative && any;
    case Rounding::Ceiling:
      return !negative && any;
  }
  return false;
}

std::optional<Decimal> fit(Wide n, int scale, bool sticky, bool negative, Rounding mode,
                           int max_scale) {
  int drop = std::max(0, scale - max_scale);
  if (sticky) drop = std::max(drop, 1);
  // n >= 2^(bits-1) needs 10^drop > 2^(bits-97) to fit 96 bits; skip the
  // drops below that bound (0.30102 rounds log10(2) down: a safe bound).
  const int bits = n.bit_length();
  // For 130 bits: (33 × 30102) / 100000 = 9, plus 1 gives drop 10, and 10^10 exceeds 2^33.
  if (bits >= 97) drop = std::max(drop, (bits - 97) * 30102 / 100000 + 1);

  int digit = 0;
  bool tail = sticky;
  if (drop > 0) {
    tail |= n.div_pow10(drop - 1);
    digit = static_cast<int>(n.div_small(10));
  }
  for (;;) {
    // A drop beyond the scale would need a negative scale, so no result.
    if (drop > scale) return std::nullopt;
    if (n.fits_mantissa()) {
      u128 m = n.low();
      if (rounds_up(mode, digit, tail, n.is_odd(), negative)) ++m;
      // The increment can carry m to 2^96; the loop then drops one more digit.
      if (m <= kMaxMantissa) return Access::make(m, negative, static_cast<uint32_t>(scale - drop));
    }
    // The previous first digit joins the tail before the next digit is taken.
    tail |= digit != 0;
    digit = static_cast<int>(n.div_small(10));
    ++drop;
  }
}

Decimal strip_zeros(const Decimal& d) {
  u128 m = Access::mantissa(d);
  const int zeros = drop_trailing_zeros(m, static_cast<int>(d.scale()));
  return Access::make(m, d.is_negative(), d.scale() - zeros);
}

}  // namespace ravix::decimal
