#pragma once
// Zones that are one offset from UTC all year: the abbreviations people write
// after a time ("8pm EST", "noon PST") and the offsets of ISO 8601 date-times
// ("+05:30"). An abbreviation names the offset it stands for, never a zone's
// rules: "EST" in July is still five hours behind UTC, as the writer meant.
//
// Abbreviations are ambiguous across the world; each here has the reading
// most users of an English calculator mean. IST is India Standard Time
// (+05:30), not Irish or Israel Standard Time; CST is US Central, not China.

#include <chrono>
#include <optional>
#include <span>
#include <string_view>

namespace ravix::tz {

struct ZoneAbbreviation {
  std::string_view name;
  int minutes;  // ahead of UTC
};

// Every abbreviation, for the zone words.
std::span<const ZoneAbbreviation> zone_abbreviations();

// The offset an abbreviation ("EST", exact case) or a written offset
// ("+05:30", "-0800") stands for; nothing for any other name.
std::optional<std::chrono::minutes> fixed_offset(std::string_view name);

}  // namespace ravix::tz
