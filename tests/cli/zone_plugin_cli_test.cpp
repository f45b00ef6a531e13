// Where a program finds the zone plug-in: only beside its own executable (or
// where it is installed), and only a file nobody else can have written.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
    std::string plugin;     // copied beside the program; none when empty
    fs::perms mode;
    fs::perms dir_mode;     // of the program's folder
    const char* out;
    const char* why;        // in the notice, or nothing expected
    int dir_group = -1;     // given to the folder, when not -1
  };
  const fs::perms rwxr_xr_x = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
  const std::string plugin = built_plugin().string();
  std::vector<Case> cases = {
      {"beside the program", plugin, rwxr_xr_x, rwxr_xr_x, "2024-07-01 14:00:00\n", nullptr},
      // The build tree's plug-in is not looked at from elsewhere.
      {"missing", "", rwxr_xr_x, rwxr_xr_x, "error\n", "No such file or directory"},
      {"writable by the group", plugin, rwxr_xr_x | fs::perms::group_write, rwxr_xr_x, "error\n",
       "writable by others"},
      {"writable by everyone", plugin, fs::perms::all, rwxr_xr_x, "error\n", "writable by others"},
      // Whoever can write the folder can put a file there.
      {"in a folder everyone can write", plugin, rwxr_xr_x, fs::perms::all, "error\n",
       "its folder is writable by others"},
      {"in a world-writable folder with the sticky bit", plugin, rwxr_xr_x, fs::perms::all | fs::perms::sticky_bit,
       "error\n", "its folder is writable by others"},
      // Turned away from its symbol table, before anything of it runs.
      {"a shared object that is no plug-in", RAVIX_FOREIGN_MODULE_PATH, rwxr_xr_x, rwxr_xr_x, "error\n",
       "not a plug-in (no entry point)"},
      {"a file that is no shared object", RAVIX_CLI_PATH, rwxr_xr_x, rwxr_xr_x, "error\n",
       "not a plug-in (no entry point)"},
  };
  if (getuid() == 0) {  // only root can give a folder to a group it is not in
    cases.push_back({"in a folder writable by another group", plugin, rwxr_xr_x,
                     rwxr_xr_x | fs::perms::group_write, "error\n", "its folder is writable by its group", 4242});
  }
  for (const Case& c : cases) {
    const fs::path dir = make_temp_dir();
    const fs::path program = dir / "ravix-cli";
    const fs::path mark = fs::path(make_temp_dir()) / "constructor-ran";
    fs::copy_file(RAVIX_CLI_PATH, program);
    if (!c.plugin.empty()) {
      fs::copy_file(c.plugin, dir / "ravix-tz.so");
      fs::permissions(dir / "ravix-tz.so", c.mode);
    }
    fs::permissions(dir, c.dir_mode);
    if (c.dir_group >= 0) {
      ASSERT_EQ(chown(dir.c_str(), static_cast<uid_t>(-1), static_cast<gid_t>(c.dir_group)), 0);
    }
    const CliIo io{std::nullopt, std::nullopt, false, program.string()};
    CliRun run = run_cli({kZoneLine}, {{"TZ", "UTC"}, {"RAVIX_TEST_MARK", mark.string()}}, io);
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.out, c.out) << c.what;
    EXPECT_FALSE(fs::exists(mark)) << c.what << ": a refused file's code ran";
    if (!c.why) {
      EXPECT_EQ(run.err, "") << c.what;
      continue;
    }
    const std::string notice = "ravix-cli: time-zone rules unavailable: ";
    EXPECT_EQ(run.err.rfind(notice, 0), 0u) << c.what << ": " << run.err;
    EXPECT_EQ(run.err.find(notice, 1), std::string::npos) << c.what << ": said once";
    EXPECT_NE(run.err.find(c.why), std::string::npos) << c.what << ": " << run.err;
    // Lines without a zone do not need the plug-in and say nothing.
    CliRun plain = run_cli({"1+1"}, {}, io);
    EXPECT_EQ(plain.out, "2\n") << c.what;
    EXPECT_EQ(plain.err, "") << c.what;
  }
}

}  // namespace
}  // namespace ravix::testing
