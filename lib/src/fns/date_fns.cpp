#include "fns/date_fns.h"

#include "tz/machine_zone.h"
#include "tz/zone_catalog.h"

namespace ravix::fns::dates {

namespace {

model::Value datetime_value(model::NaiveDateTime t, bool timed = false) {
  return model::Value{}.with_datetime(model::DateTime{t, std::nullopt, timed});
}

const tz::ZoneCatalog& zones_of(const FuncCall& c) { return c.zones ? *c.zones : tz::ZoneCatalog::system(); }

// The current wall-clock time: the clock the line is given, else the
// machine's.
model::NaiveDateTime local_now(const FuncCall& c) { return c.clock ? c.clock->naivedt : tz::local_now(zones_of(c)); }

// Midnight of the local date `days` from today.
model::Value local_day(const FuncCall& c, int days) {
  const auto today = ::date::floor<::date::days>(local_now(c));
  return datetime_value(today + ::date::days{days});
}

}  // namespace

std::optional<model::Value> now(const FuncCall& c) { return datetime_value(local_now(c), true); }

std::optional<model::Value> today(const FuncCall& c) { return local_day(c, 0); }
std::optional<model::Value> tomorrow(const FuncCall& c) { return local_day(c, 1); }
std::optional<model::Value> yesterday(const FuncCall& c) { return local_day(c, -1); }

}  // namespace ravix::fns::dates
