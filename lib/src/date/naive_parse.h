#pragma once
// Reading written dates and times.

#include <optional>
#include <string_view>

#include "model/datetime.h"

namespace ravix::date {

// The two formats dates and times are written in; parse_naive reads plain
// text in them without a stream.
inline constexpr const char* kWithSeconds = "%Y-%m-%d %H:%M:%S";
inline constexpr const char* kWithoutSeconds = "%Y-%m-%d %H:%M";

// `text` read with a strftime-style `format`; nothing unless the whole text
// matches and names a real calendar date and time of day.
std::optional<model::NaiveDateTime> parse_naive(std::string_view text, const char* format);

}  // namespace ravix::date
