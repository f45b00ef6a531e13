#pragma once
// Clock times with an optional date (14:30, 14:30:05, 2024-03-15 14:30);
// a time without a date is today's, in the machine's zone.

#include "extract/regex_extractor.h"

namespace ravix::extract {

class DatetimeExtractor : public extract::RegexExtractor {
 public:

  DatetimeExtractor();
};

}  // namespace ravix::extract
