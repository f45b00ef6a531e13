#pragma once
// Fractions written as one character (½ ⅓ ⅔ ¼ ¾ ⅕ … ⅞), alone or after a
// whole number with or without a space: "1½ cups" and "1 ½ cups" are one
// and a half cups.

#include "extract/regex_extractor.h"

namespace ravix::extract {

class VulgarFractionExtractor : public RegexExtractor {
 public:
  VulgarFractionExtractor();
};

// The extractor's pattern (its screen passes every line it can match in).
const text::Regex& vulgar_fraction_pattern();

}  // namespace ravix::extract
