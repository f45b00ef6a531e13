#pragma once
// The machine's own time zone and its local clock.
//
// The zone is the one the machine is configured with: TZ when it names a zone,
// else the zone /etc/localtime links to. Only when neither names a zone is it
// guessed from the current UTC offset, because a guessed zone follows another
// zone's daylight-saving rules for any date but today.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <date/date.h>

#include "model/datetime.h"
#include "tz/zone_catalog.h"

namespace ravix::tz {

// The zone named by a TZ value ("Europe/Berlin", ":Europe/Berlin"); nothing
// for POSIX rules, file paths and unknown names.
std::optional<std::string> zone_from_tz_value(std::string_view value, const ZoneCatalog& zones);

// The zone that `link` (such as /etc/localtime) points to inside the zone
// directory; nothing when it is no link or points elsewhere.
std::optional<std::string> zone_from_link(const std::filesystem::path& link, const ZoneCatalog& zones);

// TZ first, then /etc/localtime.
std::optional<std::string> configured_zone(const ZoneCatalog& zones);

// The first zone in listing order whose offset at `now` is `offset`;
// America/Los_Angeles when none has it.
std::string zone_with_offset(std::chrono::seconds offset, ::date::sys_seconds now, const ZoneCatalog& zones);

// The configured zone, else the guess from the machine's current offset.
std::optional<ZoneRules> machine_zone(const ZoneCatalog& zones);

// The wall-clock date-time of the machine zone.
model::NaiveDateTime local_now(const ZoneCatalog& zones);

}  // namespace ravix::tz
