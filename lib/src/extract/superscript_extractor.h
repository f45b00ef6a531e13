#pragma once
// Powers written in superscript digits, with an optional superscript sign
// (200², 2⁵, 10⁻³): each run becomes a postfix power operator whose exponent
// is its own text. A unit word that ends in one ("km²") keeps it.

#include "extract/regex_extractor.h"

namespace ravix::extract {

class SuperscriptExtractor : public RegexExtractor {
 public:
  SuperscriptExtractor();
};

// The extractor's pattern (its screen passes every line it can match in).
const text::Regex& superscript_pattern();

}  // namespace ravix::extract
