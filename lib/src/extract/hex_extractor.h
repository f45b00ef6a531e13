#pragma once
// Hexadecimal literals (0xff, 0XFF).

#include "extract/regex_extractor.h"

namespace ravix::extract {

class HexExtractor : public RegexExtractor {
 public:
  HexExtractor();
};

}  // namespace ravix::extract
