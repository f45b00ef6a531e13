/*
 * Checks bytes against strict UTF-8 and, when `out` is given, copies them across, putting one
 * U+FFFD in place of each maximal invalid subpart. Each lead byte sets how many continuation bytes
 * follow and the allowed range of the first one, and the loop stops at the first byte that does
 * not fit.
 */
#include "text/utf8.h"

#include <cstdint>

namespace ravix::text {

bool decode_utf8(std::string_view in, std::string* out) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  bool valid = true;
  size_t i = 0;
  while (i < in.size()) {
    auto lead = static_cast<uint8_t>(in[i]);
    size_t needed = 0;
    // The range applies to the first continuation byte only. E0 needs A0..BF (no overlong forms),
    // ED stops at 9F (no surrogates), F0 needs 90..BF and F4 stops at 8F (nothing past U+10FFFF).
    uint8_t low = 0x80, high = 0xBF;
    if (lead < 0x80) {
      needed = 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      needed = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      needed = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      valid = false;
      if (out) out->append(kReplacement);
      ++i;
      continue;
    }
    size_t seen = 0;
    while (seen < needed && i + 1 + seen < in.size()) {
      auto b = static_cast<uint8_t>(in[i + 1 + seen]);
      if (b < low || b > high) break;
      low = 0x80;
      high = 0xBF;
      ++seen;
    }
    if (seen == needed) {
      if (out) out->append(in.substr(i, needed + 1));
    } else {
      // The byte that broke the sequence starts the next one.
      valid = false;
      if (out) out->append(kReplacement);
    }
    // The breaking byte is not consumed. For "\xE0\x80", 0x80 is below A0, so seen is 0 and one
    // U+FFFD is written; i then moves one byte, and 0x80, as a lead, gives a second U+FFFD.
    i += seen + 1;
  }
  return valid;
}

}  // namespace ravix::text
