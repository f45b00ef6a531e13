#pragma once
// Times of day on the twelve-hour clock ("9am", "9:30 pm", "12am"), today's,
// in the machine's zone.

#include "extract/regex_extractor.h"

namespace ravix::extract {

class TwelveHourTimeExtractor : public extract::RegexExtractor {
 public:
  TwelveHourTimeExtractor();
};

}  // namespace ravix::extract
