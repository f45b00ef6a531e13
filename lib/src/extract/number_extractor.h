#pragma once
// Plain decimal literals: a comma always groups digits, a point is always the
// decimal point, and white space inside a run of digits groups too (1 000 000).

#include "extract/regex_extractor.h"

namespace ravix::extract {

class NumberExtractor : public RegexExtractor {
 public:
  NumberExtractor();
};

// The extractor's pattern, and the same search by hand over ASCII text,
// as (offset, length) pairs.
const text::Regex& number_pattern();
void find_numbers_ascii(std::string_view text, std::vector<std::pair<size_t, size_t>>& out);

}  // namespace ravix::extract
