#pragma once
// A wall-clock date-time without offset, optionally tied to an IANA zone.

#include <chrono>
#include <optional>
#include <string>

#include <date/date.h>

#include "model/name.h"

namespace ravix::model {

using NaiveDateTime = date::local_time<std::chrono::microseconds>;

struct DateTime {
  NaiveDateTime naivedt{};
  std::optional<Name> tz;
  // Written or computed with a time of day: shown with it even at midnight
  // ("3pm UTC in Tokyo" is 00:00:00, not a date).
  bool timed = false;

  bool operator==(const DateTime&) const = default;

  // Debug form: DateTime { naivedt: 2024-03-15T14:30:00, tz: Some("UTC") }
  std::string to_string() const;
};

}  // namespace ravix::model
