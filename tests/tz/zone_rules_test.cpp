#include "tz/zone_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>


namespace ravix::tz {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::minutes;
using std::chrono::seconds;
using SysMicros = ::date::sys_time<microseconds>;

model::NaiveDateTime local_at(int y, unsigned m, unsigned d, hours h, minutes min = minutes{0}) {
  return ::date::local_days{::date::year{y} / m / d} + h + min;
}
SysMicros utc_at(int y, unsigned m, unsigned d, hours h, minutes min = minutes{0}) {
  return ::date::sys_days{::date::year{y} / m / d} + h + min;
}

TEST(ZoneRules, WallClockToInstantAcrossTheRules) {
  const std::optional<ZoneRules> berlin = ZoneRules::locate("Europe/Berlin");
  ASSERT_TRUE(berlin.has_value());
  struct Case {
    model::NaiveDateTime local;
    std::optional<SysMicros> instant;
  };
  const Case cases[] = {
      {local_at(2024, 1, 15, hours{12}), utc_at(2024, 1, 15, hours{11})},
      {local_at(2024, 7, 1, hours{12}), utc_at(2024, 7, 1, hours{10})},
      // Clocks jump from 02:00 to 03:00 and back from 03:00 to 02:00.
      {local_at(2024, 3, 31, hours{2}, minutes{30}), std::nullopt},
      {local_at(2024, 10, 27, hours{2}, minutes{30}), std::nullopt},
      {local_at(2024, 3, 31, hours{3}), utc_at(2024, 3, 31, hours{1})},
  };
  for (const Case& c : cases) EXPECT_EQ(berlin->to_sys(c.local), c.instant) << c.local.time_since_epoch().count();
}

TEST(ZoneRules, InstantToWallClockKeepsFractionsBeforeTheEpoch) {
  const std::optional<ZoneRules> berlin = ZoneRules::locate("Europe/Berlin");
  ASSERT_TRUE(berlin.has_value());
  // Half a second before the epoch lies in the second before it: rounding
  // towards zero instead would pick the wrong second near a rule change.
  const SysMicros before_epoch{microseconds{-500000}};
  const auto local = berlin->to_local(before_epoch);
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(local->time_since_epoch(), hours{1} - microseconds{500000});
  EXPECT_EQ(berlin->offset_at(::date::sys_days{::date::year{2024} / 7 / 1}), seconds{7200});
}

TEST(ZoneRules, UnknownNamesAndTheListing) {
  EXPECT_FALSE(ZoneRules::locate("Mars/Olympus_Mons").has_value());
  EXPECT_FALSE(ZoneRules::locate("").has_value());
  // Links resolve like zones.
  EXPECT_TRUE(ZoneRules::locate("US/Pacific").has_value());
  const std::vector<std::string> names = library_zone_names();
  EXPECT_NE(std::find(names.begin(), names.end(), "Asia/Tokyo"), names.end());
  // Beside the program and the installed folder, both absolute; never the
  // build tree, whose path a copied program must not carry.
  const std::vector<std::string> candidates = zone_plugin_candidates();
  EXPECT_LE(candidates.size(), 2u);
  for (const std::string& path : candidates) EXPECT_EQ(path.front(), '/') << path;
  ASSERT_FALSE(candidates.empty());
  EXPECT_EQ(fs::path(candidates.front()).parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace ravix::tz
