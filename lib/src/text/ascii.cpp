#include "text/ascii.h"

#include <cstdint>
#include <cstring>

namespace ravix::text {

bool ascii_classes_suffice(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  for (size_t i = 0; i < text.size();) {
    // Eight ASCII bytes at a time: a line is mostly ASCII, and this is asked
    // of every line by the tokenizer and the pattern extractors.
    if (i + 8 <= text.size()) {
      uint64_t eight;
      std::memcpy(&eight, text.data() + i, 8);
      if ((eight & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (byte(i) < 0x80) {
      ++i;
      continue;
    }
    // Two-byte sequences reach U+07FF; anything longer is past U+0660.
    const unsigned char lead = byte(i);
    if (lead < 0xC2 || lead > 0xDF || i + 1 >= text.size() || (byte(i + 1) & 0xC0) != 0x80) return false;
    const uint32_t cp = (static_cast<uint32_t>(lead & 0x1F) << 6) | (byte(i + 1) & 0x3F);
    if (cp >= 0x660 || cp == 0x85 || cp == 0xA0) return false;
    i += 2;
  }
  return true;
}

}  // namespace ravix::text
