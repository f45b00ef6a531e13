#pragma once
// Reading written dates and times.

#include <optional>
#include <string_view>

#include "text/datetime.h"

namespace ravix::date {

// `text` read with a strftime-style `format`; nothing unless the whole text
// matches and names a real calendar date and time of day.
std::optional<text::NaiveDateTime> parse_naive(std::string_view text, const char* format);

}  // namespace ravix::date
