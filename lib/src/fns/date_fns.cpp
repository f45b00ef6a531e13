#include "fns/date_fns.h"

#include "tz/machine_zone.h"

namespace ravix::fns {

namespace {

struct DayFn {
  std::string_view name;
  int days;  // from today, at midnight
};

constexpr DayFn kDayFns[] = {{"today", 0}, {"tomorrow", 1}, {"yesterday", -1}};

model::Value datetime_value(model::NaiveDateTime t) { return model::Value{}.with_datetime(model::DateTime{t, std::nullopt}); }

}  // namespace

std::optional<model::Value> DateHandler::call(std::string_view name, std::span<const model::Value>,
                                             const std::optional<model::DateTime>& clock) const {
  if (name == "now") {
    // A host may pin the current time.
    if (clock) return datetime_value(clock->naivedt);
    return datetime_value(tz::local_now(*zones_));
  }
  for (const DayFn& fn : kDayFns) {
    if (fn.name != name) continue;
    const auto today = ::date::floor<::date::days>(tz::local_now(*zones_));
    return datetime_value(today + ::date::days{fn.days});
  }
  return std::nullopt;
}

}  // namespace ravix::fns
