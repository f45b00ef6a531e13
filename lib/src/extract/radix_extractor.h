#pragma once
// Hexadecimal, octal and binary literals (0xff, 0o17, 0b101, either case of
// the prefix letter, "_" between digits): one scanner for the three, so that
// they cannot read the same text differently.

#include <string_view>
#include <utility>
#include <vector>

#include "extract/regex_extractor.h"

namespace ravix::extract {

class RadixExtractor : public RegexExtractor {
 public:
  RadixExtractor();
};

// The pattern the scanner stands in for. A literal must not follow a letter,
// digit, "_" or "." (in 20x5 the "x" is multiplication), except that an
// octal or binary prefix glued to the digits before it ("10o7", "10b1") is
// matched with them, so that it reads as an error rather than as the
// literal after the glue.
const text::Regex& radix_pattern();

// The pattern's matches found by hand, as (offset, length): the pattern
// holds only ASCII classes, so this is exact on any line.
void find_radix_literals(std::string_view text, std::vector<std::pair<size_t, size_t>>& out);

}  // namespace ravix::extract
