#pragma once
// Dates written with the month's English name: "March 15, 2024",
// "15 March 2024", "Mar 15 2024", "Dec 25" (this year), read as midnight.
// One that does not exist ("Feb 30") is an invalid date.

#include "extract/regex_extractor.h"

namespace ravix::extract {

class WrittenDateExtractor : public extract::RegexExtractor {
 public:
  WrittenDateExtractor();
};

}  // namespace ravix::extract
