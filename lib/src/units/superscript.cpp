/*
 * Writes an integer in Unicode superscript digits with an optional leading superscript minus, and
 * reads such a run back with its length in bytes.
 */
#include "units/superscript.h"

#include <array>

namespace ravix::units {

namespace {

constexpr std::array<std::string_view, 10> kDigits = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::string_view kMinus = "⁻";

}  // namespace

std::string superscript(int n) {
  std::string out(n < 0 ? kMinus : "");
  // Widened to long before negation, so the most negative int does not overflow.
  const std::string digits = std::to_string(n < 0 ? -static_cast<long>(n) : n);
  for (char c : digits) out += kDigits[static_cast<size_t>(c - '0')];
  return out;
}

std::optional<SuperscriptNumber> read_superscript(std::string_view text) {
  size_t at = 0;
  const bool negative = text.starts_with(kMinus);
  if (negative) at = kMinus.size();
  long value = 0;
  size_t digits = 0;
  for (;;) {
    bool matched = false;
    for (size_t d = 0; d < kDigits.size(); ++d) {
      if (text.substr(at).starts_with(kDigits[d])) {
        value = value * 10 + static_cast<long>(d);
        at += kDigits[d].size();
        matched = true;
        break;
      }
    }
    // Powers of units are small; a longer run is no power anyone means.
    if (!matched || ++digits > 3) break;
  }
  // Four or more digits reject the whole run rather than reading the first three, so "²³⁴⁵" gives
  // nothing; a minus with no digit after it gives nothing too.
  if (digits == 0 || digits > 3) return std::nullopt;
  return SuperscriptNumber{static_cast<int>(negative ? -value : value), at};
}

}  // namespace ravix::units
