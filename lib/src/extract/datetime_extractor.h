#pragma once
// Clock times with an optional date (14:30, 14:30:05, 2024-03-15 14:30);
// a time without a date is today's, in the machine's zone.

#include <string_view>
#include <utility>
#include <vector>

#include "extract/regex_extractor.h"

namespace ravix::extract {

class DatetimeExtractor : public extract::RegexExtractor {
 public:

  DatetimeExtractor();
};

// The pattern of a time with an optional date before it, or of a date and
// time in the ISO 8601 form.
const text::Regex& datetime_pattern();

// The pattern's matches in text whose digits are ASCII's, found by hand, as
// (offset, length).
void find_datetimes_ascii(std::string_view text, std::vector<std::pair<size_t, size_t>>& out);

}  // namespace ravix::extract
