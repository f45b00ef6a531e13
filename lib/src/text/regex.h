#pragma once
// The regular-expression wrapper: PCRE2 patterns compiled once, matched with
// byte offsets, and the helpers that turn matches into ranges of a line.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "text/substr.h"

namespace ravix::text {

// A compiled PCRE2 pattern (UTF + UCP; JIT-compiled, when available, once it
// has been used often). Shared by the tokenizer and the regular-expression
// extractors.
class Regex {
 public:
  explicit Regex(std::string_view pattern);  // aborts on a bad fixed pattern
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  struct Match {
    size_t start = 0, len = 0;
    // Capture groups 1..n as (start, len); a group that did not take part
    // has start == npos.
    std::vector<std::pair<size_t, size_t>> groups;
  };
  // Successive non-overlapping leftmost-first matches in `text`, with byte
  // offsets relative to `text`.
  std::vector<Match> find_all(std::string_view text) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Matches of `re` in the range, as Substrs of the same line.
std::vector<Substr> find_all(const Substr& range, const Regex& re);

// The window cut into gaps and matches, in order; empty when there are no
// matches (the caller keeps the window whole).
std::vector<Substr> fill_gaps(const std::vector<Substr>& matches, const Substr& window);

}  // namespace ravix::text
