#pragma once
// Dates written with the month's English name or its three-letter form, in
// either order: "March 15, 2024", "15 March 2024", "Mar 15 2024", and
// without a year "Dec 25", which is this year's.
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

// The day a text matched by kWrittenDatePattern names; without a year it is
// in `this_year`. Nothing when the text names no real day ("February 30").
std::optional<::date::local_days> read_written_date(std::string_view text, ::date::year this_year);

}  // namespace ravix::date
