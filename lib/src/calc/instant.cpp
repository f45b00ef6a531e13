// Date-time results as instants, for machine output (instant_of in
// ravix/calculator.h).

#include <cstdio>

#include "ravix/calculator.h"
#include "tz/machine_zone.h"
#include "tz/zone_catalog.h"
#include "tz/zone_rules.h"

namespace ravix {

// Gives no instant when the result has no local time, when its zone (or, without one, the
// machine's zone) cannot be found, or when the wall-clock time cannot be placed on that zone's
// timeline or given an offset there.
std::optional<Instant> instant_of(const LineResult& result) {
  if (!result.local_time) return std::nullopt;
  const model::NaiveDateTime local{std::chrono::microseconds(*result.local_time)};
  std::optional<tz::ZoneRules> rules =
      result.zone ? tz::ZoneRules::locate(*result.zone) : tz::machine_zone(tz::ZoneCatalog::system());
  if (!rules) return std::nullopt;
  const auto instant = rules->to_sys(local);
  if (!instant) return std::nullopt;
  const auto seconds = date::floor<std::chrono::seconds>(*instant);
  // The offset is read at the instant the local time maps to, floored to whole seconds, so the
  // printed offset is the one the zone keeps at that moment.
  const auto offset = rules->offset_at(seconds);
  if (!offset) return std::nullopt;
  const auto wall = date::floor<std::chrono::seconds>(local);
  const auto day = date::floor<date::days>(wall);
  const date::year_month_day ymd{day};
  const date::hh_mm_ss<std::chrono::seconds> time{wall - day};
  // Offsets are within a day.
  const int off = static_cast<int>(offset->count() % 86400);
  // The sign is printed separately and hours and minutes come from the magnitude: -12600 s gives
  // off_abs 12600, 12600 / 3600 = 3 and 12600 % 3600 / 60 = 30, printed as "-03:30".
  const int off_abs = off < 0 ? -off : off;
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count() % 24), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), off < 0 ? '-' : '+', off_abs / 3600, off_abs % 3600 / 60);
  // The text shows the local wall time with its offset; the number is whole seconds since the
  // epoch of the same instant.
  return Instant{text, seconds.time_since_epoch().count()};
}

}  // namespace ravix
