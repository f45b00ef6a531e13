#include "decimal/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>

#include "decimal/rounding.h"

namespace ravix::decimal {

namespace {

constexpr uint64_t kPow10_19 = 10'000'000'000'000'000'000ULL;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Writes the decimal digits of m ending just before `end`; returns the first
// written position. Zero writes nothing.
char* write_digits(u128 m, char* end) {
  // m < 2^96 < 10^29: the high part after one split fits 64 bits.
  // One division gives both parts, in 64 bits when the mantissa fits them.
  uint64_t low, high;
  if (static_cast<uint64_t>(m >> 64) == 0) {
    const auto small = static_cast<uint64_t>(m);
    high = small / kPow10_19;
    low = small - high * kPow10_19;
  } else {
    const u128 q = m / kPow10_19;
    low = static_cast<uint64_t>(m - q * kPow10_19);
    high = static_cast<uint64_t>(q);
  }
  // Two digits a step from a table of the hundred pairs: an exact answer
  // has up to 28 digits, and every line writes one.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* p = end;
  auto pairs = [&p](uint64_t n, char* stop) {
    while (n >= 10 || (stop && p - stop > 1)) {
      const size_t at = static_cast<size_t>(n % 100) * 2;
      n /= 100;
      p -= 2;
      p[0] = kPairs[at];
      p[1] = kPairs[at + 1];
    }
    if (n != 0 || (stop && p > stop)) *--p = static_cast<char>('0' + n);
  };
  // The low part is 19 digits wide, leading zeros included, when a high part
  // comes before it.
  if (high != 0) {
    pairs(low, end - 19);
    pairs(high, nullptr);
  } else {
    pairs(low, nullptr);
  }
  return p;
}

// A validated plain literal: its digits with the "_" separators and the point
// still in place, and how many digits come before and after the point.
struct PlainLiteral {
  std::string_view body;
  bool negative = false;
  size_t int_digits = 0;
  size_t frac_digits = 0;
};

std::optional<PlainLiteral> scan_plain(std::string_view text) {
  PlainLiteral lit;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    lit.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  lit.body = text;
  bool point = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      ++(point ? lit.frac_digits : lit.int_digits);
    } else if (c == '.' && !point) {
      point = true;
    } else if (c == '_' && i > 0 && is_digit(text[i - 1]) && i + 1 < text.size() &&
               is_digit(text[i + 1])) {
      continue;
    } else {
      return std::nullopt;
    }
  }
  if (lit.int_digits + lit.frac_digits == 0) return std::nullopt;
  return lit;
}

// Takes digits while they fit (at most 28 after the point) and rounds the rest
// half away from zero, which only needs the first dropped digit.
std::optional<Decimal> build_plain(const PlainLiteral& lit) {
  u128 m = 0;
  uint32_t scale = 0;
  size_t index = 0;
  int dropped = 0;
  for (const char c : lit.body) {
    if (!is_digit(c)) continue;
    const int d = c - '0';
    const bool fractional = index++ >= lit.int_digits;
    if (fractional && scale == Decimal::kMaxScale) {
      dropped = d;
      break;
    }
    if (m > kMantissaDiv[1] || m * 10 + d > kMaxMantissa) {
      if (!fractional) return std::nullopt;
      dropped = d;
      break;
    }
    m = m * 10 + d;
    if (fractional) ++scale;
  }
  if (dropped >= 5) {
    if (m < kMaxMantissa) {
      ++m;
    } else {
      // The maximum ends in 5: one digit less, rounded up again.
      if (scale == 0) return std::nullopt;
      m = m / 10 + 1;
      --scale;
    }
  }
  return Access::make(m, lit.negative, scale);
}

// The literal's digits past the fixed form's integer range, in the wide form.
std::optional<Decimal> build_wide(const PlainLiteral& lit, int64_t exp10) {
  std::string digits;
  digits.reserve(lit.body.size());
  for (const char c : lit.body) {
    if (is_digit(c)) digits += c;
  }
  return wide_from_digits(digits, exp10 - static_cast<int64_t>(lit.frac_digits), lit.negative);
}

// Rounds the magnitude to `places` decimals with the given rule.
Decimal reduce_scale(const Decimal& d, uint32_t places, Rounding mode) {
  if (d.is_wide()) return wide_round(d, static_cast<int>(places), mode);
  if (static_cast<uint32_t>(d.scale()) <= places) return d;
  const int k = static_cast<int>(static_cast<uint32_t>(d.scale()) - places);
  const u128 m = Access::mantissa(d);
  u128 q = m / kPow10[k];
  const u128 rest = m % kPow10[k];
  const int digit = static_cast<int>(rest / kPow10[k - 1]);
  const bool tail = rest % kPow10[k - 1] != 0;
  if (rounds_up(mode, digit, tail, (q & 1) != 0, d.is_negative())) ++q;
  return Access::make(q, d.is_negative(), places);
}

}  // namespace

std::optional<Decimal> Decimal::from_parts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative,
                                           uint32_t scale) {
  if (scale > kMaxScale) return std::nullopt;
  return Access::make((u128(hi) << 64) | (u128(mid) << 32) | lo, negative, scale);
}

Decimal Decimal::from_int(int64_t v) {
  // Negating in unsigned arithmetic keeps INT64_MIN defined.
  const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return Access::make(magnitude, v < 0, 0);
}

Decimal Decimal::from_uint(uint64_t v) { return Access::make(v, false, 0); }

std::optional<Decimal> Decimal::from_double(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  if (res.ec != std::errc{}) return std::nullopt;
  // Shortest round-trip form "[-]d[.ddd]e±xx": move the point into plain notation.
  const std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  const size_t e = sci.find('e');
  int exponent = 0;
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                  exponent);
  std::string digits;
  for (const char c : sci.substr(0, e)) {
    if (is_digit(c)) digits += c;
  }
  if (exponent > static_cast<int>(kMaxScale) || exponent < -static_cast<int>(kMaxScale)) {
    return parse_scientific(sci);
  }
  const int point = exponent + 1;  // digits before the point
  const int n = static_cast<int>(digits.size());
  std::string plain = v < 0 ? "-" : "";
  if (point >= n) {
    plain += digits + std::string(static_cast<size_t>(point - n), '0');
  } else if (point > 0) {
    plain += digits.substr(0, static_cast<size_t>(point)) + "." +
             digits.substr(static_cast<size_t>(point));
  } else {
    plain += "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  }
  return parse(plain);
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
  const auto lit = scan_plain(text);
  if (!lit) return std::nullopt;
  if (auto d = build_plain(*lit)) return d;
  return build_wide(*lit, 0);
}

std::optional<Decimal> Decimal::parse_scientific(std::string_view text) {
  const size_t e = text.find_first_of("eE");
  if (e == std::string_view::npos) return std::nullopt;
  const auto lit = scan_plain(text.substr(0, e));
  if (!lit) return std::nullopt;

  std::string_view exp_text = text.substr(e + 1);
  bool exp_negative = false;
  if (!exp_text.empty() && (exp_text[0] == '+' || exp_text[0] == '-')) {
    exp_negative = exp_text[0] == '-';
    exp_text.remove_prefix(1);
  }
  if (exp_text.empty()) return std::nullopt;
  // Saturates: any exponent past the range fails the same way.
  int64_t exponent = 0;
  for (const char c : exp_text) {
    if (!is_digit(c)) return std::nullopt;
    exponent = std::min<int64_t>(exponent * 10 + (c - '0'), 100 * int64_t{kMaxExponent});
  }
  const auto mantissa = build_plain(*lit);
  const auto wide = [&] { return build_wide(*lit, exp_negative ? -exponent : exponent); };
  if (!mantissa) return wide();

  const u128 m = Access::mantissa(*mantissa);
  const auto scale = static_cast<int64_t>(mantissa->scale());
  const bool negative = mantissa->is_negative();
  if (exp_negative) {
    if (scale + exponent > kMaxScale) return wide();
    return Access::make(m, negative, static_cast<int32_t>(scale + exponent));
  }
  if (exponent <= scale) return Access::make(m, negative, static_cast<int32_t>(scale - exponent));
  u128 out = 0;
  if (exponent > kMaxScale || !scale_up_fits(m, static_cast<int>(exponent - scale), out)) return wide();
  return Access::make(out, negative, 0);
}

std::string Decimal::to_string() const {
  if (is_wide()) return wide_to_string(*this);
  char buf[64];
  char* const end = buf + sizeof buf;
  char* p = write_digits(Access::mantissa(*this), end);
  // At least one integer digit in front of the scale's digits.
  const auto scale = static_cast<uint32_t>(scale_);
  while (end - p <= static_cast<ptrdiff_t>(scale)) *--p = '0';
  if (scale > 0) {
    char* const point = end - scale;
    std::copy(p, point, p - 1);
    *(point - 1) = '.';
    --p;
  }
  if (negative_ && !is_zero()) *--p = '-';
  return std::string(p, end);
}

std::string Decimal::mantissa_digits() const {
  char buf[40];
  char* const end = buf + sizeof buf;
  return std::string(write_digits(Access::mantissa(*this), end), end);
}

Decimal Decimal::neg() const { return Access::make(Access::mantissa(*this), !negative_, scale_); }

Decimal Decimal::abs() const { return Access::make(Access::mantissa(*this), false, scale_); }

Decimal Decimal::round_half_even(uint32_t places) const {
  return reduce_scale(*this, places, Rounding::HalfEven);
}

Decimal Decimal::round_half_away(uint32_t places) const {
  return reduce_scale(*this, places, Rounding::HalfAway);
}

Decimal Decimal::trunc() const { return reduce_scale(*this, 0, Rounding::TowardZero); }
Decimal Decimal::floor() const { return reduce_scale(*this, 0, Rounding::Floor); }
Decimal Decimal::ceil() const { return reduce_scale(*this, 0, Rounding::Ceiling); }

int32_t Decimal::exponent() const {
  if (is_zero()) return 0;
  return decimal_digits(Access::mantissa(*this)) - 1 - scale_;
}

bool Decimal::has_fraction() const {
  // A wide value has no trailing zeros: past 2^96 it is whole, below 10^-28 not.
  if (is_wide()) return scale_ > 0;
  return Access::mantissa(*this) % kPow10[scale_] != 0;
}

std::optional<int64_t> Decimal::to_int64() const {
  if (is_wide()) return std::nullopt;
  // One division gives the whole part and says whether a fraction is left;
  // a count or a whole number written so needs none, and a mantissa of 64
  // bits is divided in 64 bits.
  const u128 m = Access::mantissa(*this);
  u128 q = m;
  if (scale_ > 0) {
    const u128 p = kPow10[scale_];
    if (static_cast<uint64_t>(m >> 64) == 0 && static_cast<uint64_t>(p >> 64) == 0)
      q = static_cast<uint64_t>(m) / static_cast<uint64_t>(p);
    else
      q = m / p;
    if (q * p != m) return std::nullopt;
  }
  constexpr auto kLimit = static_cast<u128>(std::numeric_limits<int64_t>::max());
  if (!negative_) {
    if (q > kLimit) return std::nullopt;
    return static_cast<int64_t>(q);
  }
  if (q > kLimit + 1) return std::nullopt;
  if (q == kLimit + 1) return std::numeric_limits<int64_t>::min();
  return -static_cast<int64_t>(q);
}

double Decimal::to_double() const {
  // The shortest exact text through the correctly rounding reader.
  const std::string text = to_string();
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
  const bool a_neg = negative_ && !is_zero();
  const bool b_neg = o.negative_ && !o.is_zero();
  if (a_neg != b_neg) return a_neg ? std::strong_ordering::less : std::strong_ordering::greater;
  if (is_wide() || o.is_wide()) {
    const int mag = wide_compare_magnitude(*this, o);
    return a_neg ? 0 <=> mag : mag <=> 0;
  }
  const int32_t scale = std::max(scale_, o.scale_);
  const int mag = compare(Wide::scaled(Access::mantissa(*this), scale - scale_),
                          Wide::scaled(Access::mantissa(o), scale - o.scale_));
  return a_neg ? 0 <=> mag : mag <=> 0;
}

}  // namespace ravix::decimal
