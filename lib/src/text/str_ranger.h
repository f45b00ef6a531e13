#pragma once
// Cuts a byte range of a line into token ranges: words (runs of non-space),
// then single punctuation characters, then runs of digits. Unicode-aware
// (PCRE2 with UTF and UCP).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/ascii.h"
#include "text/regex.h"
#include "text/substr.h"

namespace ravix::text {

namespace str_ranger_detail {

constexpr bool ascii_punct(char c) {
  switch (c) {
    case '$': case '=': case '+': case '-': case '*': case '/':
    case '!': case '^': case '%': case '(': case ')': case ':':
    case ',':
      return true;
    default:
      return false;
  }
}

// The class of each byte for the hand-written cut, looked up once per byte.
enum ByteClass : uint8_t { kWord, kSpace, kPunct, kDigit };
inline constexpr std::array<uint8_t, 256> kByteClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    classes[b] = ascii_space(c) ? kSpace : ascii_punct(c) ? kPunct : ascii_digit(c) ? kDigit : kWord;
  }
  return classes;
}();

}  // namespace str_ranger_detail

class StrRanger {
 public:
  StrRanger();
  std::vector<Substr> tokenize(const Substr& range) const;
  // The same into `out` (emptied first), for a caller that keeps one vector.
  void tokenize(const Substr& range, std::vector<Substr>& out) const;
  std::vector<std::string_view> tokens(std::string_view text) const;
  // The tokens of text the hand-written cut takes (ASCII, and the signs
  // beyond it that are neither spaces nor digits) joined by single spaces
  // into `out`, without collecting them; false (and `out` left alone) for
  // other text.
  bool join_ascii(std::string_view text, std::string& out) const;
  // The pattern-driven cut that tokenize takes for text beyond ASCII; public
  // so that tests can hold the ASCII shortcut to the same answers.
  std::vector<Substr> tokenize_unicode(const Substr& range) const;

  // Whether the hand-written cut gives the pattern-driven cut's tokens for
  // `text`: most lines are plain ASCII, and are cut without a regex match
  // per piece.
  static bool cuts_by_hand(std::string_view text);
  // The hand-written cut: `fn(start, len)` for each token of text[begin,
  // end), in order; nothing for a range of spaces alone (which tokenize
  // takes as one token). A caller that keeps more of each token than its
  // place makes it there, instead of from a list of places.
  template <class Fn>
  static void each_token_by_hand(std::string_view text, size_t begin, size_t end, Fn&& fn) {
    each_token_by_hand(text, begin, end, fn, [](unsigned char) {});
  }
  // The same, with `byte(b)` for each byte of a token, in order, before
  // `fn` is called for the token: a caller that reads every byte of its
  // tokens reads them as they are cut.
  template <class Fn, class Byte>
  static void each_token_by_hand(std::string_view text, size_t begin, size_t end, Fn&& fn, Byte&& byte) {
    using namespace str_ranger_detail;
    const auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    size_t i = begin;
    while (i < end) {
      const unsigned char b = at(i);
      const uint8_t c = kByteClasses[b];
      if (c == kSpace) {
        ++i;
        continue;
      }
      const size_t start = i;
      byte(b);
      ++i;
      if (c != kPunct) {
        for (; i < end && kByteClasses[at(i)] == c; ++i) byte(at(i));
      }
      fn(start, i - start);
    }
  }

  // The patterns are process-wide and compiled when text beyond ASCII is
  // first cut: building a ranger costs nothing, and a run that reads only
  // ASCII never compiles them.
};

}  // namespace ravix::text
