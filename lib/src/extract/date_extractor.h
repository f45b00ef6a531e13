#pragma once
// Calendar dates written year-month-day (2024-03-15), read as midnight; one
// that does not exist (2024-02-30) is an invalid date.

#include "extract/regex_extractor.h"

namespace ravix::extract {

class DateExtractor : public extract::RegexExtractor {
 public:

  DateExtractor();
};

}  // namespace ravix::extract
