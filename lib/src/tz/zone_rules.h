#pragma once
// A zone's rules: its offset from UTC at any instant, and the instant of a
// wall-clock time in it.
//
// The rules come from the date library's database, which lives in a plug-in
// loaded on first use (zone_rules_abi.h says why). Without the plug-in or the
// database no zone is found, zone conversions fail like those to an unknown
// zone, and a notice says why, once.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <date/date.h>

#include "model/datetime.h"

struct RavixTzApi;

namespace ravix::tz {

class ZoneRules {
 public:
  // Nothing for a name the database does not know, or without a database.
  static std::optional<ZoneRules> locate(std::string_view name);
  // A zone that is always `offset` ahead of UTC: needs no database.
  static ZoneRules fixed(std::chrono::seconds offset) { return ZoneRules(nullptr, nullptr, offset); }

  // Nothing when the zone's file cannot be read.
  std::optional<std::chrono::seconds> offset_at(::date::sys_seconds instant) const;
  // The instant a wall-clock time names; nothing for a time the zone skips or
  // repeats, which names no single instant.
  std::optional<::date::sys_time<std::chrono::microseconds>> to_sys(model::NaiveDateTime local) const;
  std::optional<model::NaiveDateTime> to_local(::date::sys_time<std::chrono::microseconds> instant) const;

 private:
  ZoneRules(const RavixTzApi* api, const void* zone, std::chrono::seconds fixed = {}) : api_(api), zone_(zone), fixed_(fixed) {}

  const RavixTzApi* api_;  // null for a fixed offset
  const void* zone_;
  std::chrono::seconds fixed_;
};

// Every zone of the library's database, in its order; empty without one.
std::vector<std::string> library_zone_names();

// Where the plug-in is looked for, first usable one wins: beside the running
// program (its real path) and in the installed library folder. Nowhere else:
// a folder the build or the environment names could be anyone's. A file not
// owned by root or the user, or writable by others, is refused.
std::vector<std::string> zone_plugin_candidates();

}  // namespace ravix::tz
