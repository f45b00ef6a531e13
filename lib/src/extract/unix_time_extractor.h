#pragma once
// "@1700000000": a count of seconds since 1970-01-01 UTC written as the
// instant it names, as `date -d @…` takes it.

#include "extract/regex_extractor.h"

namespace ravix::extract {

class UnixTimeExtractor : public extract::RegexExtractor {
 public:
  UnixTimeExtractor();
};

}  // namespace ravix::extract
