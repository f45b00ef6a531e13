#pragma once
// Times of day on the twelve-hour clock: "9am", "9 am", "9:30 pm", "12am"
// (midnight), "12pm" (noon), and the words "noon" and "midnight" (today's).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ravix::date {

// The regular expression of the forms; a match is the text for
// read_twelve_hour_time. Hours run from 1 to 12: "15 pm" is not a time (but
// could be picometres).
const std::string& twelve_hour_time_pattern();

// The time since midnight that a matched text names; nothing for minutes
// beyond 59.
std::optional<std::chrono::minutes> read_twelve_hour_time(std::string_view text);

}  // namespace ravix::date
