#pragma once
// Binary literals (0b1011; the prefix is lower-case only).

#include "extract/regex_extractor.h"

namespace ravix::extract {

class BinExtractor : public RegexExtractor {
 public:
  BinExtractor();
};

}  // namespace ravix::extract
