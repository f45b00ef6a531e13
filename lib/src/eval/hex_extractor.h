#pragma once
// Hexadecimal literals (0xff, 0XFF).

#include "eval/regex_extractor.h"

namespace ravix::eval {

class HexExtractor : public RegexExtractor {
 public:
  HexExtractor();
};

}  // namespace ravix::eval
