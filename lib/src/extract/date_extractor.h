#pragma once
// Calendar dates written year-month-day (2024-03-15), read as midnight; one
// that does not exist (2024-02-30) is an invalid date.

#include <string_view>
#include <utility>
#include <vector>

#include "extract/regex_extractor.h"

namespace ravix::extract {

class DateExtractor : public extract::RegexExtractor {
 public:

  DateExtractor();
};

// The pattern of a date: four or more digits of the year (no digit before
// them), "-", two digits of the month, "-", two of the day.
const text::Regex& date_pattern();

// The pattern's matches in text whose digits are ASCII's, found by hand, as
// (offset, length).
void find_dates_ascii(std::string_view text, std::vector<std::pair<size_t, size_t>>& out);

}  // namespace ravix::extract
