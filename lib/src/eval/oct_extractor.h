#pragma once
// Octal literals (0o17, 0O17).

#include "eval/regex_extractor.h"

namespace ravix::eval {

class OctExtractor : public RegexExtractor {
 public:
  OctExtractor();
};

}  // namespace ravix::eval
