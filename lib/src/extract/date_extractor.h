#pragma once
// Calendar dates written year-month-day (2024-03-15), read as midnight.

#include "extract/regex_extractor.h"

namespace ravix::extract {

class DateExtractor : public extract::RegexExtractor {
 public:

  DateExtractor();
};

}  // namespace ravix::extract
