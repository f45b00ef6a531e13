/*
 * Builds date-time values for tests from calendar fields, with an optional zone name.
 */
#pragma once
// Date-times and date-time values for tests, written as calendar dates.

#include <chrono>
#include <optional>
#include <string>

#include <date/date.h>

#include "model/value.h"

namespace ravix::testing {

inline model::NaiveDateTime at(int y, unsigned m, unsigned d, std::chrono::hours h = std::chrono::hours{0},
                               std::chrono::minutes min = std::chrono::minutes{0}) {
  // The hours and minutes are added to midnight of the given day.
  return ::date::local_days{::date::year{y} / m / d} + h + min;
}

inline model::Value when(model::NaiveDateTime t, std::optional<std::string> tz = std::nullopt) {
  return model::Value{}.with_datetime(model::DateTime{t, tz ? std::optional<model::Name>(*tz) : std::nullopt});
}

}  // namespace ravix::testing
