#include "text/phrase_detector.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace ravix::text {

namespace {

// Simple lower-case mappings of the Unicode Character Database (version
// 14.0): code points first..last, every `stride`-th of them, map to cp + delta.
struct CaseRun {
  uint32_t first, last;
  int32_t delta;
  uint32_t stride;
};
constexpr CaseRun kLowerRuns[] = {
    {0x41, 0x5A, 32, 1}, {0xC0, 0xD6, 32, 1}, {0xD8, 0xDE, 32, 1}, {0x100, 0x12E, 1, 2},
    {0x132, 0x136, 1, 2}, {0x139, 0x147, 1, 2}, {0x14A, 0x176, 1, 2}, {0x178, 0x178, -121, 1},
    {0x179, 0x17D, 1, 2}, {0x181, 0x181, 210, 1}, {0x182, 0x184, 1, 2}, {0x186, 0x186, 206, 1},
    {0x187, 0x187, 1, 1}, {0x189, 0x18A, 205, 1}, {0x18B, 0x18B, 1, 1}, {0x18E, 0x18E, 79, 1},
    {0x18F, 0x18F, 202, 1}, {0x190, 0x190, 203, 1}, {0x191, 0x191, 1, 1}, {0x193, 0x193, 205, 1},
    {0x194, 0x194, 207, 1}, {0x196, 0x196, 211, 1}, {0x197, 0x197, 209, 1}, {0x198, 0x198, 1, 1},
    {0x19C, 0x19C, 211, 1}, {0x19D, 0x19D, 213, 1}, {0x19F, 0x19F, 214, 1}, {0x1A0, 0x1A4, 1, 2},
    {0x1A6, 0x1A6, 218, 1}, {0x1A7, 0x1A7, 1, 1}, {0x1A9, 0x1A9, 218, 1}, {0x1AC, 0x1AC, 1, 1},
    {0x1AE, 0x1AE, 218, 1}, {0x1AF, 0x1AF, 1, 1}, {0x1B1, 0x1B2, 217, 1}, {0x1B3, 0x1B5, 1, 2},
    {0x1B7, 0x1B7, 219, 1}, {0x1B8, 0x1B8, 1, 1}, {0x1BC, 0x1BC, 1, 1}, {0x1C4, 0x1C4, 2, 1},
    {0x1C5, 0x1C5, 1, 1}, {0x1C7, 0x1C7, 2, 1}, {0x1C8, 0x1C8, 1, 1}, {0x1CA, 0x1CA, 2, 1},
    {0x1CB, 0x1DB, 1, 2}, {0x1DE, 0x1EE, 1, 2}, {0x1F1, 0x1F1, 2, 1}, {0x1F2, 0x1F4, 1, 2},
    {0x1F6, 0x1F6, -97, 1}, {0x1F7, 0x1F7, -56, 1}, {0x1F8, 0x21E, 1, 2},
    {0x220, 0x220, -130, 1}, {0x222, 0x232, 1, 2}, {0x23A, 0x23A, 10795, 1},
    {0x23B, 0x23B, 1, 1}, {0x23D, 0x23D, -163, 1}, {0x23E, 0x23E, 10792, 1},
    {0x241, 0x241, 1, 1}, {0x243, 0x243, -195, 1}, {0x244, 0x244, 69, 1}, {0x245, 0x245, 71, 1},
    {0x246, 0x24E, 1, 2}, {0x370, 0x372, 1, 2}, {0x376, 0x376, 1, 1}, {0x37F, 0x37F, 116, 1},
    {0x386, 0x386, 38, 1}, {0x388, 0x38A, 37, 1}, {0x38C, 0x38C, 64, 1}, {0x38E, 0x38F, 63, 1},
    {0x391, 0x3A1, 32, 1}, {0x3A3, 0x3AB, 32, 1}, {0x3CF, 0x3CF, 8, 1}, {0x3D8, 0x3EE, 1, 2},
    {0x3F4, 0x3F4, -60, 1}, {0x3F7, 0x3F7, 1, 1}, {0x3F9, 0x3F9, -7, 1}, {0x3FA, 0x3FA, 1, 1},
    {0x3FD, 0x3FF, -130, 1}, {0x400, 0x40F, 80, 1}, {0x410, 0x42F, 32, 1}, {0x460, 0x480, 1, 2},
    {0x48A, 0x4BE, 1, 2}, {0x4C0, 0x4C0, 15, 1}, {0x4C1, 0x4CD, 1, 2}, {0x4D0, 0x52E, 1, 2},
    {0x531, 0x556, 48, 1}, {0x10A0, 0x10C5, 7264, 1}, {0x10C7, 0x10C7, 7264, 1},
    {0x10CD, 0x10CD, 7264, 1}, {0x13A0, 0x13EF, 38864, 1}, {0x13F0, 0x13F5, 8, 1},
    {0x1C90, 0x1CBA, -3008, 1}, {0x1CBD, 0x1CBF, -3008, 1}, {0x1E00, 0x1E94, 1, 2},
    {0x1E9E, 0x1E9E, -7615, 1}, {0x1EA0, 0x1EFE, 1, 2}, {0x1F08, 0x1F0F, -8, 1},
    {0x1F18, 0x1F1D, -8, 1}, {0x1F28, 0x1F2F, -8, 1}, {0x1F38, 0x1F3F, -8, 1},
    {0x1F48, 0x1F4D, -8, 1}, {0x1F59, 0x1F5F, -8, 2}, {0x1F68, 0x1F6F, -8, 1},
    {0x1F88, 0x1F8F, -8, 1}, {0x1F98, 0x1F9F, -8, 1}, {0x1FA8, 0x1FAF, -8, 1},
    {0x1FB8, 0x1FB9, -8, 1}, {0x1FBA, 0x1FBB, -74, 1}, {0x1FBC, 0x1FBC, -9, 1},
    {0x1FC8, 0x1FCB, -86, 1}, {0x1FCC, 0x1FCC, -9, 1}, {0x1FD8, 0x1FD9, -8, 1},
    {0x1FDA, 0x1FDB, -100, 1}, {0x1FE8, 0x1FE9, -8, 1}, {0x1FEA, 0x1FEB, -112, 1},
    {0x1FEC, 0x1FEC, -7, 1}, {0x1FF8, 0x1FF9, -128, 1}, {0x1FFA, 0x1FFB, -126, 1},
    {0x1FFC, 0x1FFC, -9, 1}, {0x2126, 0x2126, -7517, 1}, {0x212A, 0x212A, -8383, 1},
    {0x212B, 0x212B, -8262, 1}, {0x2132, 0x2132, 28, 1}, {0x2160, 0x216F, 16, 1},
    {0x2183, 0x2183, 1, 1}, {0x24B6, 0x24CF, 26, 1}, {0x2C00, 0x2C2F, 48, 1},
    {0x2C60, 0x2C60, 1, 1}, {0x2C62, 0x2C62, -10743, 1}, {0x2C63, 0x2C63, -3814, 1},
    {0x2C64, 0x2C64, -10727, 1}, {0x2C67, 0x2C6B, 1, 2}, {0x2C6D, 0x2C6D, -10780, 1},
    {0x2C6E, 0x2C6E, -10749, 1}, {0x2C6F, 0x2C6F, -10783, 1}, {0x2C70, 0x2C70, -10782, 1},
    {0x2C72, 0x2C72, 1, 1}, {0x2C75, 0x2C75, 1, 1}, {0x2C7E, 0x2C7F, -10815, 1},
    {0x2C80, 0x2CE2, 1, 2}, {0x2CEB, 0x2CED, 1, 2}, {0x2CF2, 0x2CF2, 1, 1},
    {0xA640, 0xA66C, 1, 2}, {0xA680, 0xA69A, 1, 2}, {0xA722, 0xA72E, 1, 2},
    {0xA732, 0xA76E, 1, 2}, {0xA779, 0xA77B, 1, 2}, {0xA77D, 0xA77D, -35332, 1},
    {0xA77E, 0xA786, 1, 2}, {0xA78B, 0xA78B, 1, 1}, {0xA78D, 0xA78D, -42280, 1},
    {0xA790, 0xA792, 1, 2}, {0xA796, 0xA7A8, 1, 2}, {0xA7AA, 0xA7AA, -42308, 1},
    {0xA7AB, 0xA7AB, -42319, 1}, {0xA7AC, 0xA7AC, -42315, 1}, {0xA7AD, 0xA7AD, -42305, 1},
    {0xA7AE, 0xA7AE, -42308, 1}, {0xA7B0, 0xA7B0, -42258, 1}, {0xA7B1, 0xA7B1, -42282, 1},
    {0xA7B2, 0xA7B2, -42261, 1}, {0xA7B3, 0xA7B3, 928, 1}, {0xA7B4, 0xA7C2, 1, 2},
    {0xA7C4, 0xA7C4, -48, 1}, {0xA7C5, 0xA7C5, -42307, 1}, {0xA7C6, 0xA7C6, -35384, 1},
    {0xA7C7, 0xA7C9, 1, 2}, {0xA7D0, 0xA7D0, 1, 1}, {0xA7D6, 0xA7D8, 1, 2},
    {0xA7F5, 0xA7F5, 1, 1}, {0xFF21, 0xFF3A, 32, 1}, {0x10400, 0x10427, 40, 1},
    {0x104B0, 0x104D3, 40, 1}, {0x10570, 0x1057A, 39, 1}, {0x1057C, 0x1058A, 39, 1},
    {0x1058C, 0x10592, 39, 1}, {0x10594, 0x10595, 39, 1}, {0x10C80, 0x10CB2, 64, 1},
    {0x118A0, 0x118BF, 32, 1}, {0x16E40, 0x16E5F, 32, 1}, {0x1E900, 0x1E921, 34, 1},
};

// Cased letters (Lu, Ll, Lt and the other lower- and upper-case letters):
// only the final-sigma rule needs them.
struct CpRange {
  uint32_t first, last;
};
constexpr CpRange kCasedRanges[] = {
    {0x41, 0x5A}, {0x61, 0x7A}, {0xAA, 0xAA}, {0xB5, 0xB5}, {0xBA, 0xBA}, {0xC0, 0xD6},
    {0xD8, 0xF6}, {0xF8, 0x1BA}, {0x1BC, 0x1BF}, {0x1C4, 0x293}, {0x295, 0x2B8}, {0x2C0, 0x2C1},
    {0x2E0, 0x2E4}, {0x345, 0x345}, {0x370, 0x373}, {0x376, 0x377}, {0x37A, 0x37D},
    {0x37F, 0x37F}, {0x386, 0x386}, {0x388, 0x38A}, {0x38C, 0x38C}, {0x38E, 0x3A1},
    {0x3A3, 0x3F5}, {0x3F7, 0x481}, {0x48A, 0x52F}, {0x531, 0x556}, {0x560, 0x588},
    {0x10A0, 0x10C5}, {0x10C7, 0x10C7}, {0x10CD, 0x10CD}, {0x10D0, 0x10FA}, {0x10FD, 0x10FF},
    {0x13A0, 0x13F5}, {0x13F8, 0x13FD}, {0x1C80, 0x1C88}, {0x1C90, 0x1CBA}, {0x1CBD, 0x1CBF},
    {0x1D00, 0x1DBF}, {0x1E00, 0x1F15}, {0x1F18, 0x1F1D}, {0x1F20, 0x1F45}, {0x1F48, 0x1F4D},
    {0x1F50, 0x1F57}, {0x1F59, 0x1F59}, {0x1F5B, 0x1F5B}, {0x1F5D, 0x1F5D}, {0x1F5F, 0x1F7D},
    {0x1F80, 0x1FB4}, {0x1FB6, 0x1FBC}, {0x1FBE, 0x1FBE}, {0x1FC2, 0x1FC4}, {0x1FC6, 0x1FCC},
    {0x1FD0, 0x1FD3}, {0x1FD6, 0x1FDB}, {0x1FE0, 0x1FEC}, {0x1FF2, 0x1FF4}, {0x1FF6, 0x1FFC},
    {0x2071, 0x2071}, {0x207F, 0x207F}, {0x2090, 0x209C}, {0x2102, 0x2102}, {0x2107, 0x2107},
    {0x210A, 0x2113}, {0x2115, 0x2115}, {0x2119, 0x211D}, {0x2124, 0x2124}, {0x2126, 0x2126},
    {0x2128, 0x2128}, {0x212A, 0x212D}, {0x212F, 0x2134}, {0x2139, 0x2139}, {0x213C, 0x213F},
    {0x2145, 0x2149}, {0x214E, 0x214E}, {0x2160, 0x217F}, {0x2183, 0x2184}, {0x24B6, 0x24E9},
    {0x2C00, 0x2CE4}, {0x2CEB, 0x2CEE}, {0x2CF2, 0x2CF3}, {0x2D00, 0x2D25}, {0x2D27, 0x2D27},
    {0x2D2D, 0x2D2D}, {0xA640, 0xA66D}, {0xA680, 0xA69D}, {0xA722, 0xA787}, {0xA78B, 0xA78E},
    {0xA790, 0xA7CA}, {0xA7D0, 0xA7D1}, {0xA7D3, 0xA7D3}, {0xA7D5, 0xA7D9}, {0xA7F5, 0xA7F6},
    {0xA7F8, 0xA7FA}, {0xAB30, 0xAB5A}, {0xAB5C, 0xAB68}, {0xAB70, 0xABBF}, {0xFB00, 0xFB06},
    {0xFB13, 0xFB17}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0x10400, 0x1044F}, {0x104B0, 0x104D3},
    {0x104D8, 0x104FB}, {0x10570, 0x1057A}, {0x1057C, 0x1058A}, {0x1058C, 0x10592},
    {0x10594, 0x10595}, {0x10597, 0x105A1}, {0x105A3, 0x105B1}, {0x105B3, 0x105B9},
    {0x105BB, 0x105BC}, {0x10780, 0x10780}, {0x10783, 0x10785}, {0x10787, 0x107B0},
    {0x107B2, 0x107BA}, {0x10C80, 0x10CB2}, {0x10CC0, 0x10CF2}, {0x118A0, 0x118DF},
    {0x16E40, 0x16E7F}, {0x1D400, 0x1D454}, {0x1D456, 0x1D49C}, {0x1D49E, 0x1D49F},
    {0x1D4A2, 0x1D4A2}, {0x1D4A5, 0x1D4A6}, {0x1D4A9, 0x1D4AC}, {0x1D4AE, 0x1D4B9},
    {0x1D4BB, 0x1D4BB}, {0x1D4BD, 0x1D4C3}, {0x1D4C5, 0x1D505}, {0x1D507, 0x1D50A},
    {0x1D50D, 0x1D514}, {0x1D516, 0x1D51C}, {0x1D51E, 0x1D539}, {0x1D53B, 0x1D53E},
    {0x1D540, 0x1D544}, {0x1D546, 0x1D546}, {0x1D54A, 0x1D550}, {0x1D552, 0x1D6A5},
    {0x1D6A8, 0x1D6C0}, {0x1D6C2, 0x1D6DA}, {0x1D6DC, 0x1D6FA}, {0x1D6FC, 0x1D714},
    {0x1D716, 0x1D734}, {0x1D736, 0x1D74E}, {0x1D750, 0x1D76E}, {0x1D770, 0x1D788},
    {0x1D78A, 0x1D7A8}, {0x1D7AA, 0x1D7C2}, {0x1D7C4, 0x1D7CB}, {0x1DF00, 0x1DF09},
    {0x1DF0B, 0x1DF1E}, {0x1E900, 0x1E943}, {0x1F130, 0x1F149}, {0x1F150, 0x1F169},
    {0x1F170, 0x1F189},
};

constexpr uint32_t kCapitalSigma = 0x3A3;
constexpr uint32_t kSmallSigma = 0x3C3;
constexpr uint32_t kFinalSigma = 0x3C2;
constexpr uint32_t kCapitalIDot = 0x130;

uint32_t lower_code_point(uint32_t cp) {
  auto it = std::upper_bound(std::begin(kLowerRuns), std::end(kLowerRuns), cp,
                             [](uint32_t c, const CaseRun& run) { return c < run.first; });
  if (it == std::begin(kLowerRuns)) return cp;
  const CaseRun& run = *std::prev(it);
  if (cp > run.last || (cp - run.first) % run.stride != 0) return cp;
  return static_cast<uint32_t>(static_cast<int64_t>(cp) + run.delta);
}

bool is_cased(uint32_t cp) {
  auto it = std::upper_bound(std::begin(kCasedRanges), std::end(kCasedRanges), cp,
                             [](uint32_t c, const CpRange& r) { return c < r.first; });
  return it != std::begin(kCasedRanges) && cp <= std::prev(it)->last;
}

// The characters a word may hold without breaking the final-sigma context:
// combining marks and the in-word punctuation that matters in practice. The
// full Case_Ignorable property is larger; vocabulary words do not need it.
bool is_case_ignorable(uint32_t cp) {
  return (cp >= 0x300 && cp <= 0x36F) || cp == '\'' || cp == '.' || cp == ':' || cp == 0xB7 ||
         cp == 0x387 || cp == 0x2019;
}

struct Decoded {
  uint32_t cp;
  size_t len;
};

// A well-formed UTF-8 sequence at `pos` (no overlongs, surrogates or values
// past U+10FFFF), or nothing.
std::optional<Decoded> decode(std::string_view s, size_t pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return Decoded{lead, 1};
  size_t len;
  uint32_t cp, min_cp;
  if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2, cp = lead & 0x1F, min_cp = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3, cp = lead & 0x0F, min_cp = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4, cp = lead & 0x07, min_cp = 0x10000;
  } else {
    return std::nullopt;
  }
  if (pos + len > s.size()) return std::nullopt;
  for (size_t i = 1; i < len; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  if (cp < min_cp || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return Decoded{cp, len};
}

// The code point that ends just before `pos`, if well formed.
std::optional<Decoded> decode_before(std::string_view s, size_t pos) {
  size_t start = pos;
  while (start > 0 && pos - start < 4) {
    --start;
    if ((static_cast<unsigned char>(s[start]) & 0xC0) != 0x80) break;
  }
  if (start == pos) return std::nullopt;
  auto d = decode(s, start);
  if (!d || start + d->len != pos) return std::nullopt;
  return d;
}

// Unicode's Final_Sigma condition: a cased letter before (across ignorable
// characters) and none after.
bool is_final_sigma(std::string_view s, size_t pos, size_t len) {
  bool cased_before = false;
  for (size_t i = pos;;) {
    auto d = decode_before(s, i);
    if (!d) break;
    if (!is_case_ignorable(d->cp)) {
      cased_before = is_cased(d->cp);
      break;
    }
    i -= d->len;
  }
  if (!cased_before) return false;
  for (size_t i = pos + len; i < s.size();) {
    auto d = decode(s, i);
    if (!d) return true;
    if (!is_case_ignorable(d->cp)) return !is_cased(d->cp);
    i += d->len;
  }
  return true;
}

void append_utf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Full lower-case mapping: the simple mappings plus the two that depend on
// more than one code point (İ becomes i + combining dot, Σ at a word's end ς).
// Bytes that are not well-formed UTF-8 are copied unchanged.
void append_lower(std::string_view s, std::string& out) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
      ++i;
      continue;
    }
    auto d = decode(s, i);
    if (!d) {
      out += s[i++];
      continue;
    }
    if (d->cp == kCapitalIDot) {
      out += "i\xCC\x87";
    } else if (d->cp == kCapitalSigma) {
      append_utf8(is_final_sigma(s, i, d->len) ? kFinalSigma : kSmallSigma, out);
    } else {
      append_utf8(lower_code_point(d->cp), out);
    }
    i += d->len;
  }
}

void join_window(const std::vector<std::string_view>& words, size_t first, size_t count, std::string& out) {
  out.clear();
  for (size_t i = first; i < first + count; ++i) {
    if (i > first) out += ' ';
    out += words[i];
  }
}

}  // namespace

std::string to_lower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_lower(text, out);
  return out;
}

PhraseDetector::PhraseDetector(bool case_insensitive) : case_insensitive_(case_insensitive) {}

void PhraseDetector::add(std::string_view value, std::string_view phrase) {
  const std::vector<std::string_view> tokens = ranger_.tokens(phrase);
  std::string normalised;
  join_window(tokens, 0, tokens.size(), normalised);
  enter(value, normalised);
}

void PhraseDetector::insert(std::string_view value, std::string_view phrase) {
  enter(value, phrase);
}

void PhraseDetector::enter(std::string_view value, std::string_view phrase) {
  note_entered(phrases_.insert(phrase, value));
}

void PhraseDetector::note_entered(std::optional<std::string_view> stored) {
  if (!stored) return;  // a word already taken keeps its first value
  // Only a phrase of single-space-joined tokens can equal a window, so
  // spaces + 1 bounds the window size it can match. Keyed by the table's
  // copy, which lives as long as the detector.
  note_window(stored->substr(0, stored->find(' ')),
              static_cast<size_t>(std::count(stored->begin(), stored->end(), ' ')) + 1);
}

void PhraseDetector::note_window(std::string_view first_word, size_t words) {
  max_tokens_ = std::max(max_tokens_, words);
  if (words > 1) {
    const uint64_t word_hash = PhraseTable::hash(first_word);
    size_t& longest = longest_from_[word_hash];
    longest = std::max(longest, words);
    const size_t bit = longest_filter_bit(word_hash);
    longest_filter_[bit / 64] |= uint64_t{1} << (bit % 64);
  }
}

size_t PhraseDetector::longest_from(uint64_t word_hash) const {
  if (longest_from_.empty()) return 1;
  const size_t bit = longest_filter_bit(word_hash);
  if (!(longest_filter_[bit / 64] >> (bit % 64) & 1)) return 1;
  auto it = longest_from_.find(word_hash);
  return it == longest_from_.end() ? 1 : it->second;
}

std::optional<std::string_view> PhraseDetector::find(std::string_view phrase) const { return phrases_.find(phrase); }

bool PhraseDetector::contains(std::string_view phrase) const { return find(phrase).has_value(); }

namespace {

// The tokens of the last range detect() saw on this thread. Every extractor
// of a line looks for its phrases in the same range, so they are cut (and
// lower-cased) once per line; compared by content, so another line never
// reuses them.
struct LineTokens {
  std::string text;
  std::vector<Substr> tokens;  // reused from line to line
  std::vector<std::pair<size_t, size_t>> spans;  // offset in the range, length
  std::vector<uint64_t> hashes;  // PhraseTable::hash of each token
  std::vector<uint8_t> spaced;   // the token holds a space (a range of nothing else)
  std::vector<uint16_t> first;   // the token's first byte; 256 for an empty token
  bool any_spaced = false;
  std::vector<std::string> lowered;  // valid where lowered_differs is set
  std::vector<uint64_t> lowered_hashes;
  std::vector<uint8_t> lowered_differs;
  std::vector<uint8_t> lowered_first;  // valid where lowered_differs is set
  bool has_lowered = false;

  std::string_view word(size_t i) const { return std::string_view(text.data() + spans[i].first, spans[i].second); }
};

LineTokens& line_tokens(std::string_view range_text, const StrRanger& ranger) {
  thread_local LineTokens line;
  if (line.spans.empty() || line.text != range_text) {
    line.text.assign(range_text);
    line.spans.clear();
    ranger.tokenize(Substr{line.text, 0, line.text.size()}, line.tokens);
    for (const Substr& t : line.tokens) line.spans.emplace_back(t.start, t.len);
    line.hashes.clear();
    line.spaced.clear();
    line.first.clear();
    line.any_spaced = false;
    for (size_t i = 0; i < line.spans.size(); ++i) {
      line.hashes.push_back(PhraseTable::hash(line.word(i)));
      line.spaced.push_back(line.word(i).find(' ') != std::string_view::npos);
      line.first.push_back(line.word(i).empty() ? uint16_t{256} : static_cast<unsigned char>(line.word(i).front()));
      line.any_spaced = line.any_spaced || line.spaced.back();
    }
    line.has_lowered = false;
  }
  return line;
}

void lower_tokens(LineTokens& line) {
  if (line.has_lowered) return;
  const size_t n = line.spans.size();
  line.lowered.resize(n);
  line.lowered_hashes.resize(n);
  line.lowered_differs.assign(n, 0);
  line.lowered_first.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Most tokens are ASCII without a capital (numbers, signs, lower-case
    // words): their lower-case form is themselves, and is not made.
    const std::string_view w = line.word(i);
    if (std::none_of(w.begin(), w.end(), [](char c) { return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80; })) {
      line.lowered_hashes[i] = line.hashes[i];
      continue;
    }
    line.lowered[i].clear();
    append_lower(w, line.lowered[i]);
    line.lowered_differs[i] = line.lowered[i] != w;
    if (line.lowered_differs[i]) line.lowered_first[i] = static_cast<unsigned char>(line.lowered[i].front());
    line.lowered_hashes[i] = line.lowered_differs[i] ? PhraseTable::hash(line.lowered[i]) : line.hashes[i];
  }
  line.has_lowered = true;
}

}  // namespace

std::vector<PhraseMatch> PhraseDetector::detect(const Substr& range) const {
  std::vector<PhraseMatch> found;
  detect(range, found);
  return found;
}

void PhraseDetector::detect(const Substr& range, std::vector<PhraseMatch>& found) const {
  found.clear();
  if (phrases_.empty()) return;

  LineTokens& line = line_tokens(range.as_str(), ranger_);
  const size_t n = line.spans.size();
  // Lower-casing never looks across a space, so lowering each token once is
  // the same as lowering every joined window.
  if (case_insensitive_) lower_tokens(line);

  // One token as it stands, then lower-cased where that differs.
  auto find_token = [&](size_t i) {
    std::optional<std::string_view> value = phrases_.find(line.word(i), line.hashes[i]);
    if (!value && case_insensitive_ && line.lowered_differs[i])
      value = phrases_.find(line.lowered[i], line.lowered_hashes[i]);
    return value;
  };
  // Whether a phrase may start at token i: one bit rules most tokens out of
  // every lookup below.
  auto may_start = [&](size_t i) {
    const uint16_t byte = line.first[i];
    if (byte > 255 || phrases_.may_start_with(static_cast<unsigned char>(byte))) return true;
    return case_insensitive_ && line.lowered_differs[i] && phrases_.may_start_with(line.lowered_first[i]);
  };
  // Tokens first .. first + count - 1 found as `value`.
  auto add_match = [&](size_t first, size_t count, std::string_view value) {
    const size_t start = range.start + line.spans[first].first;
    const auto& [last_at, last_len] = line.spans[first + count - 1];
    found.push_back(PhraseMatch{value, Substr{range.text, start, range.start + last_at + last_len - start}});
  };

  // One word per phrase (operators, functions, variables …) and no token
  // of bare spaces: every token is one lookup and nothing can overlap.
  if (longest_from_.empty() && (max_tokens_ <= 1 || !line.any_spaced)) {
    for (size_t i = 0; i < n; ++i)
      if (may_start(i))
        if (std::optional<std::string_view> value = find_token(i)) add_match(i, 1, *value);
    return;
  }

  // Working space reused from call to call: a line is searched by several
  // detectors, and fresh vectors for each would cost more than the lookups.
  struct Scratch {
    std::vector<size_t> longest;
    std::vector<uint8_t> taken;
    std::string window, lowered_window;
  };
  thread_local Scratch scratch;
  auto join = [&](size_t first, size_t count, bool lowered, std::string& out) {
    out.clear();
    for (size_t i = first; i < first + count; ++i) {
      if (i > first) out += ' ';
      out += lowered && line.lowered_differs[i] ? std::string_view(line.lowered[i]) : line.word(i);
    }
  };

  // A window can only match a phrase that starts with its first token, so
  // the longest such phrase caps the windows tried from each token; most
  // tokens start no phrase of several words and cost one lookup instead of
  // one per window size.
  std::vector<size_t>& longest = scratch.longest;
  longest.assign(n, 1);
  size_t widest = 0;  // no window longer than this can match on this line
  for (size_t i = 0; i < n; ++i) {
    if (!may_start(i)) {
      longest[i] = 0;  // no window starts here
      continue;
    }
    // A token with a space in it (a range of nothing but spaces) is left
    // uncapped; any other token can start a one-word phrase.
    if (line.spaced[i]) {
      longest[i] = max_tokens_;
      widest = std::max(widest, longest[i]);
      continue;
    }
    longest[i] = longest_from(line.hashes[i]);
    if (case_insensitive_ && line.lowered_differs[i])
      longest[i] = std::max(longest[i], longest_from(line.lowered_hashes[i]));
    widest = std::max(widest, longest[i]);
  }

  // Tokens already claimed by a longer phrase. Shorter phrases are looked for
  // in every gap, also left of a longer phrase, so "1 acre in sq ft" still
  // finds "acre" after "sq ft" has been found.
  std::vector<uint8_t>& taken = scratch.taken;
  taken.assign(n, 0);
  auto free_window = [&](size_t i, size_t k) {
    for (size_t j = i; j < i + k; ++j)
      if (taken[j]) return false;
    return true;
  };
  auto lowered_differs = [&](size_t i, size_t k) {
    for (size_t j = i; j < i + k; ++j)
      if (line.lowered_differs[j]) return true;
    return false;
  };
  // Windows longer than the longest phrase cannot match.
  for (size_t k = std::min({n, max_tokens_, widest}); k > 0; --k) {
    for (size_t i = 0; i + k <= n;) {
      if (k > longest[i] || !free_window(i, k)) {
        ++i;
        continue;
      }
      std::optional<std::string_view> value;
      if (k == 1) {
        value = find_token(i);
      } else {
        join(i, k, false, scratch.window);
        value = find(scratch.window);
        if (!value && case_insensitive_ && lowered_differs(i, k)) {
          join(i, k, true, scratch.lowered_window);
          value = find(scratch.lowered_window);
        }
      }
      if (!value) {
        ++i;
        continue;
      }
      add_match(i, k, *value);
      for (size_t j = i; j < i + k; ++j) taken[j] = 1;
      i += k;
    }
  }
}

}  // namespace ravix::text
