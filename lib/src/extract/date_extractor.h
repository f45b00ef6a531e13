#pragma once
// Calendar dates written year-month-day (2024-03-15), read as midnight.

#include "extract/regex_extractor.h"

namespace ravix::extract {

class DateExtractor : public extract::RegexExtractor {
 public:
  // Below a date with a time (101), above every number.
  static constexpr int64_t kPriority = 100;

  DateExtractor();
};

}  // namespace ravix::extract
