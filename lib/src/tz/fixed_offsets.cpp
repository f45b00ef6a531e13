/*
 * Turns a zone name into a fixed offset in minutes. A leading sign sends the name to the parser of
 * written offsets, and any other name is searched for, exact case, in the table of abbreviations.
 * The offset is the same all year, whatever the date.
 */
#include "tz/fixed_offsets.h"

#include <array>

namespace ravix::tz {

namespace {

// Minutes ahead of UTC; a negative value is behind, so PST is -480, eight hours behind.
constexpr std::array<ZoneAbbreviation, 34> kAbbreviations = {{
    {"UTC", 0},       {"GMT", 0},       {"Z", 0},          {"WET", 0},       {"WEST", 60},
    {"BST", 60},      {"CET", 60},      {"CEST", 120},     {"EET", 120},     {"EEST", 180},
    {"MSK", 180},     {"IST", 330},     {"SGT", 480},      {"HKT", 480},     {"AWST", 480},
    {"JST", 540},     {"KST", 540},     {"ACST", 570},     {"ACDT", 630},    {"AEST", 600},
    {"AEDT", 660},    {"NZST", 720},    {"NZDT", 780},     {"HST", -600},    {"AKST", -540},
    {"AKDT", -480},   {"PST", -480},    {"PDT", -420},     {"MST", -420},    {"MDT", -360},
    {"CST", -360},    {"CDT", -300},    {"EST", -300},     {"EDT", -240},
}};

bool digit(char c) { return c >= '0' && c <= '9'; }

// "+05:30", "+0530", "-08:00"; hours up to 14, as real offsets go.
std::optional<std::chrono::minutes> written_offset(std::string_view s) {
  if (s.size() != 5 && s.size() != 6) return std::nullopt;
  if (s[0] != '+' && s[0] != '-') return std::nullopt;
  // The index of the minute digits: "+05:30" (six bytes, colon at 3) gives 4, "+0530" gives 3.
  const size_t m = s.size() == 6 ? 4 : 3;
  if (s.size() == 6 && s[3] != ':') return std::nullopt;
  if (!digit(s[1]) || !digit(s[2]) || !digit(s[m]) || !digit(s[m + 1])) return std::nullopt;
  const int hours = (s[1] - '0') * 10 + (s[2] - '0');
  const int minutes = (s[m] - '0') * 10 + (s[m + 1] - '0');
  // "+15:00" is refused. "-08:00" gives 8 hours and 0 minutes, a total of 480, returned as -480.
  if (hours > 14 || minutes > 59) return std::nullopt;
  const int total = hours * 60 + minutes;
  return std::chrono::minutes{s[0] == '-' ? -total : total};
}

}  // namespace

std::span<const ZoneAbbreviation> zone_abbreviations() { return kAbbreviations; }

std::optional<std::chrono::minutes> fixed_offset(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // A signed name never falls back to the table, so a malformed offset such as "+5" gives nothing.
  if (name[0] == '+' || name[0] == '-') return written_offset(name);
  for (const ZoneAbbreviation& a : kAbbreviations)
    if (a.name == name) return std::chrono::minutes{a.minutes};
  return std::nullopt;
}

}  // namespace ravix::tz
