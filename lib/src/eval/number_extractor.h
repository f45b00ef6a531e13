#pragma once
// Plain decimal literals: a comma always groups digits, a point is always the
// decimal point, and white space inside a run of digits groups too (1 000 000).

#include "eval/regex_extractor.h"

namespace ravix::eval {

class NumberExtractor : public RegexExtractor {
 public:
  NumberExtractor();
};

}  // namespace ravix::eval
