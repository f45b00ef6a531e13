#pragma once
// Octal literals (0o17, 0O17).

#include "extract/regex_extractor.h"

namespace ravix::extract {

class OctExtractor : public RegexExtractor {
 public:
  OctExtractor();
};

}  // namespace ravix::extract
