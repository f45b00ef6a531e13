// Where a program finds the zone plug-in: only beside its own executable (or
// where it is installed), and only a file nobody else can have written.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "support/run_cli.h"
#include "tz/zone_rules.h"

namespace ravix::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kZoneLine = "2024-07-01 12:00 in Europe/Berlin";

// The plug-in the build put beside this test program.
fs::path built_plugin() { return fs::read_symlink("/proc/self/exe").parent_path() / "ravix-tz.so"; }

TEST(ZonePluginCliTest, OnlyAPluginBesideTheProgramThatNobodyElseCanWriteIsLoaded) {
  ASSERT_TRUE(fs::exists(built_plugin())) << "the build puts the plug-in beside the tests";
  for (const std::string& path : tz::zone_plugin_candidates()) {
    if (path != built_plugin().string() && fs::exists(path)) GTEST_SKIP() << "a plug-in is installed at " << path;
  }
  struct Case {
    const char* what;
    bool plugin;            // a copy beside the program
    fs::perms mode;
    const char* out;
    const char* why;        // in the notice, or nothing expected
  };
  const fs::perms rwxr_xr_x = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
  const Case cases[] = {
      {"beside the program", true, rwxr_xr_x, "2024-07-01 14:00:00\n", nullptr},
      // The build tree's plug-in is not looked at from elsewhere.
      {"missing", false, rwxr_xr_x, "error\n", "No such file or directory"},
      {"writable by the group", true, rwxr_xr_x | fs::perms::group_write, "error\n", "writable by others"},
      {"writable by everyone", true, fs::perms::all, "error\n", "writable by others"},
  };
  for (const Case& c : cases) {
    const fs::path dir = make_temp_dir();
    const fs::path program = dir / "ravix-cli";
    fs::copy_file(RAVIX_CLI_PATH, program);
    if (c.plugin) {
      fs::copy_file(built_plugin(), dir / "ravix-tz.so");
      fs::permissions(dir / "ravix-tz.so", c.mode);
    }
    CliRun run = run_cli({kZoneLine}, {{"TZ", "UTC"}}, {std::nullopt, std::nullopt, false, program.string()});
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.out, c.out) << c.what;
    if (!c.why) {
      EXPECT_EQ(run.err, "") << c.what;
      continue;
    }
    const std::string notice = "ravix-cli: time-zone rules unavailable: ";
    EXPECT_EQ(run.err.rfind(notice, 0), 0u) << c.what << ": " << run.err;
    EXPECT_EQ(run.err.find(notice, 1), std::string::npos) << c.what << ": said once";
    EXPECT_NE(run.err.find(c.why), std::string::npos) << c.what << ": " << run.err;
    // Lines without a zone do not need the plug-in and say nothing.
    CliRun plain = run_cli({"1+1"}, {}, {std::nullopt, std::nullopt, false, program.string()});
    EXPECT_EQ(plain.out, "2\n") << c.what;
    EXPECT_EQ(plain.err, "") << c.what;
  }
}

}  // namespace
}  // namespace ravix::testing
