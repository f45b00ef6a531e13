#pragma once
// Moving a date-time by calendar months and years, as people count them:
// "a month from January 31" is the last day of February, not March 2.
//
// The unit catalogue's month (30 days) and year (365 days) are fixed lengths,
// right for converting durations but wrong for moving along the calendar:
// from 2024-03-30, three months of 30 days end on 2024-06-28.

#include <cstdint>
#include <optional>

#include "model/datetime.h"

namespace ravix::date {

// `t` moved by `months` calendar months (negative: back), the day clamped to
// the last day of the month it lands in, the time of day kept. Nothing when
// the result leaves the years the calendar type holds.
std::optional<model::NaiveDateTime> shift_months(model::NaiveDateTime t, int64_t months);

}  // namespace ravix::date
