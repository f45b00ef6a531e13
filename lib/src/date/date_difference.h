#pragma once
// The time between two date-times, as a duration a person would say.

#include <optional>
#include <string_view>

#include "decimal/decimal.h"
#include "model/datetime.h"

namespace ravix::date {

struct Duration {
  decimal::Decimal amount;
  std::string_view unit;  // internal name of a time unit: "day", "hr", "min", "sec"

  bool operator==(const Duration& o) const { return amount.identical(o.amount) && unit == o.unit; }
};

// `later` − `earlier` in seconds, exact to the microsecond (negative when
// `later` is the earlier one).
decimal::Decimal seconds_between(model::NaiveDateTime later, model::NaiveDateTime earlier);

// A number of seconds in the largest of day, hour, minute and second that
// reads well: a whole number (3 days, 90 min), or one decimal when the number
// is at least 2 (2.5 h; 1.5 h is said as 90 min); failing both, the largest
// unit that holds at least one (2.29 h for an awkward span, rounded when
// printed). With `in_days` the unit is the day whatever the number.
Duration readable_duration(const decimal::Decimal& seconds, bool in_days = false);

// `later` − `earlier` as readable_duration: whole days between two dates
// (both at midnight) stay days.
Duration difference(model::NaiveDateTime later, model::NaiveDateTime earlier);

}  // namespace ravix::date
