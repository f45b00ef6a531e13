#include "tz/machine_zone.h"

#include <cstdlib>
#include <ctime>
#include <system_error>

namespace ravix::tz {

namespace {

using std::chrono::microseconds;
using std::chrono::seconds;

constexpr const char* kLocaltimeLink = "/etc/localtime";
constexpr const char* kLastResortZone = "America/Los_Angeles";

// The C library's offset from UTC at `t`; it follows TZ (POSIX rules
// included) and /etc/localtime by itself.
seconds c_library_offset(std::time_t t) {
  ::tzset();
  std::tm tm{};
  if (!::localtime_r(&t, &tm)) return seconds{0};
  return seconds{tm.tm_gmtoff};
}

// The zone the C library does not use although we do: TZ holds something
// that names no zone (the library applies it as a rule) while /etc/localtime
// names one (which we apply).
std::optional<std::string> zone_the_c_library_ignores(const ZoneCatalog& zones) {
  const char* tz = std::getenv("TZ");
#ifdef __EMSCRIPTEN__
  // The browser's C library follows the browser's zone and never reads TZ,
  // which the page sets to the zone it computes in.
  if (tz) return zone_from_tz_value(tz, zones);
#endif
  if (!tz || zone_from_tz_value(tz, zones)) return std::nullopt;
  return zone_from_link(kLocaltimeLink, zones);
}

}  // namespace

std::optional<std::string> zone_from_tz_value(std::string_view value, const ZoneCatalog& zones) {
  if (!value.empty() && value.front() == ':') value.remove_prefix(1);
  if (value.empty() || !zones.contains(value)) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> zone_from_link(const std::filesystem::path& link, const ZoneCatalog& zones) {
  std::error_code ec;
  std::filesystem::path target = std::filesystem::read_symlink(link, ec);
  if (ec) return std::nullopt;
  if (target.is_relative()) target = link.parent_path() / target;
  std::filesystem::path name = target.lexically_normal().lexically_relative(zones.dir().lexically_normal());
  if (name.empty() || *name.begin() == "..") return std::nullopt;
  return zone_from_tz_value(name.generic_string(), zones);
}

std::optional<std::string> configured_zone(const ZoneCatalog& zones) {
  if (const char* tz = std::getenv("TZ")) {
    if (auto zone = zone_from_tz_value(tz, zones)) return zone;
  }
  return zone_from_link(kLocaltimeLink, zones);
}

std::string zone_with_offset(seconds offset, ::date::sys_seconds now, const ZoneCatalog& zones) {
  for (std::string_view name : zones.names()) {
    // A zone file the library cannot read takes no part in the guess.
    const std::optional<ZoneRules> zone = ZoneCatalog::locate(name);
    if (zone && zone->offset_at(now) == offset) return std::string(name);
  }
  return kLastResortZone;
}

std::optional<ZoneRules> machine_zone(const ZoneCatalog& zones) {
  if (auto name = configured_zone(zones)) {
    if (auto zone = ZoneCatalog::locate(*name)) return zone;
  }
  const auto now = std::chrono::floor<seconds>(std::chrono::system_clock::now());
  const seconds offset = c_library_offset(std::chrono::system_clock::to_time_t(now));
  return ZoneCatalog::locate(zone_with_offset(offset, now, zones));
}

model::NaiveDateTime local_now(const ZoneCatalog& zones) {
  const auto now = std::chrono::floor<microseconds>(std::chrono::system_clock::now());
  if (auto name = zone_the_c_library_ignores(zones)) {
    // Else (no such zone, or its file unreadable) the C library's view of
    // the clock is the fallback.
    if (auto zone = ZoneCatalog::locate(*name)) {
      if (auto local = zone->to_local(now)) return *local;
    }
  }
  // Otherwise the C library reads the same zone (or, for the offset guess,
  // the very offset the guess is made from), without loading the date
  // library's database.
  const seconds offset = c_library_offset(std::chrono::system_clock::to_time_t(now));
  return model::NaiveDateTime{now.time_since_epoch() + offset};
}

}  // namespace ravix::tz
