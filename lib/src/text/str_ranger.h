#pragma once
// Cuts a byte range of a line into token ranges: words (runs of non-space),
// then single punctuation characters, then runs of digits. Unicode-aware
// (PCRE2 with UTF and UCP).

#include <string>
#include <string_view>
#include <vector>

#include "text/regex.h"
#include "text/substr.h"

namespace ravix::text {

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

  // The patterns are process-wide and compiled when text beyond ASCII is
  // first cut: building a ranger costs nothing, and a run that reads only
  // ASCII never compiles them.
};

}  // namespace ravix::text
