#pragma once
// Binary literals (0b1011; the prefix is lower-case only).

#include "eval/regex_extractor.h"

namespace ravix::eval {

class BinExtractor : public RegexExtractor {
 public:
  BinExtractor();
};

}  // namespace ravix::eval
