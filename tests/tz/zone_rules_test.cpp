#include "tz/zone_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/run_cli.h"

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
  for (const std::string& path : zone_plugin_candidates()) EXPECT_EQ(path.front(), '/') << path;
}

// The program finds its zone rules when it is run from somewhere else than
// the build put it.
TEST(ZoneRules, ProgramMovedAwayStillConverts) {
  const fs::path dir = testing::make_temp_dir();
  const fs::path copy = dir / "ravix-cli";
  fs::copy_file(RAVIX_CLI_PATH, copy);
  const fs::path out = dir / "out";
  const std::string command = "env TZ=UTC RAVIX_RATES_URL= RAVIX_CRYPTO_URL= RAVIX_LOCALES_URL= TMPDIR='" +
                              dir.string() + "' '" + copy.string() + "' '2024-07-01 12:00 in Asia/Tokyo' > '" +
                              out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  const std::string printed{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(printed, "2024-07-01 21:00:00\n");
}

}  // namespace
}  // namespace ravix::tz
