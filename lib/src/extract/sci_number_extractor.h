#pragma once
// Literals in exponent notation (2.5e3). They outrank the plain-number pieces
// of the same text (2.5 and 3).

#include "extract/regex_extractor.h"

namespace ravix::extract {

class SciNumberExtractor : public RegexExtractor {
 public:
  SciNumberExtractor();
};

}  // namespace ravix::extract
