#pragma once
// Dates written with the month's English name or its three-letter form, in
// either order: "March 15, 2024", "15 March 2024", "Mar 15 2024", and
// without a year "Dec 25", which is this year's; a time of day may follow
// ("March 15, 2024 14:30").
//
// Month names are matched only with their capital ("March", "Mar"): in lower
// case, "march" and "may" are ordinary words. All-digit forms other than
// year-month-day (12/25/2024, 25.12.2024) are ambiguous between countries
// and are not read as dates.

#include <optional>
#include <string>
#include <string_view>

#include <date/date.h>

namespace ravix::date {

// The regular expression of the written forms; a match is the text for
// read_written_date.
const std::string& written_date_pattern();

// The day (at midnight, or at the time written after it) that a text matched
// by written_date_pattern() names; without a year it is in `this_year`.
// Nothing when the text names no real day or time ("February 30", "Mar 1
// 25:00").
std::optional<::date::local_seconds> read_written_date(std::string_view text, ::date::year this_year);

}  // namespace ravix::date
