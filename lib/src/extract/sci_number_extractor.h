#pragma once
// Literals in exponent notation (2.5e3). They outrank the plain-number pieces
// of the same text (2.5 and 3).

#include <string_view>
#include <utility>
#include <vector>

#include "extract/regex_extractor.h"

namespace ravix::extract {

class SciNumberExtractor : public RegexExtractor {
 public:
  SciNumberExtractor();
};

// The pattern of such a literal: a mantissa without spaces or grouping
// commas, not inside a word or after a point, then "e" or "E", a sign and
// digits.
const text::Regex& scientific_pattern();

// The pattern's matches in text whose digits are ASCII's, found by hand, as
// (offset, length).
void find_scientific_ascii(std::string_view text, std::vector<std::pair<size_t, size_t>>& out);

}  // namespace ravix::extract
