#pragma once
// Unix time: seconds since 1970-01-01 00:00:00 UTC.

#include "decimal/decimal.h"
#include "model/value.h"

namespace ravix::date {

// The instant `seconds` after the epoch, as a date-time in UTC, to the
// microsecond; an InvalidDate error for a count more than ten thousand
// years either side of it.
model::Value unix_instant(const decimal::Decimal& seconds);

}  // namespace ravix::date
