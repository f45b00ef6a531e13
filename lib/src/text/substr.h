#pragma once
// A byte range of a line. Tokens, elements and phrases all point into the one
// line text instead of copying it.

#include <cstddef>
#include <string_view>

namespace ravix::text {

struct Substr {
  std::string_view text;  // the whole line; outlives every Substr made from it
  size_t start = 0;
  size_t len = 0;

  std::string_view as_str() const { return text.substr(start, len); }
  size_t end() const { return start + len; }
};

}  // namespace ravix::text
