/*
 * Tests CacheStore, which keeps downloaded texts as files in a per-user directory under a base
 * directory. open creates that directory or accepts an existing one only if it is a real directory
 * owned by the user and closed to group and others; dir_for names it and path_of joins an entry
 * name to it. write replaces an entry without following a symlink at its place and leaves no
 * temporary files behind. read_fresh returns text only from a regular, valid UTF-8 file younger
 * than a maximum age, while read returns the text with an age that is absent when the time stamp
 * lies ahead of now.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "remote/cache_store.h"
#include "support/run_cli.h"

namespace ravix::remote {
namespace {

namespace fs = std::filesystem;

void write_file(const std::string& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Moves the file's modification time `seconds` into the past (negative:
// into the future).
void age_file(const std::string& path, int64_t seconds) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  // utimensat takes the access time first and the modification time second; only the second is
  // moved, so with seconds 3600 the file reads as one hour old against the current clock.
  timespec times[2] = {now, now};
  times[1].tv_sec -= seconds;
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(CacheStoreTest, CreatesAPrivateDirectory) {
  std::string temp = testing::make_temp_dir();
  // With the umask cleared, a directory made with a loose mode would keep it, so the 0700 check
  // below proves that open sets the mode itself.
  mode_t old = umask(0);
  auto cache = CacheStore::open(temp);
  umask(old);
  ASSERT_TRUE(cache);
  std::string dir = CacheStore::dir_for(temp);
  EXPECT_EQ(dir, temp + "/ravix-" + std::to_string(getuid()));
  struct stat st;
  ASSERT_EQ(lstat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(cache->path_of("rates"), dir + "/rates");
  // Opening a second time must accept the directory the first open made.
  EXPECT_TRUE(CacheStore::open(temp)) << "an existing private directory is reused";
}

TEST(CacheStoreTest, RefusesADirectoryOthersCouldTamperWith) {
  struct Case {
    const char* what;
    void (*prepare)(const std::string& temp, const std::string& dir);
  };
  std::vector<Case> cases = {
      {"a symlink to a private directory",
       [](const std::string& temp, const std::string& dir) {
         fs::create_directory(temp + "/elsewhere");
         fs::permissions(temp + "/elsewhere", fs::perms::owner_all, fs::perm_options::replace);
         fs::create_directory_symlink(temp + "/elsewhere", dir);
       }},
      {"a regular file", [](const std::string&, const std::string& dir) { write_file(dir, ""); }},
      {"open to others",
       [](const std::string&, const std::string& dir) {
         fs::create_directory(dir);
         fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec,
                         fs::perm_options::replace);
       }},
      {"open to the group",
       [](const std::string&, const std::string& dir) {
         fs::create_directory(dir);
         fs::permissions(dir, fs::perms::owner_all | fs::perms::group_all, fs::perm_options::replace);
       }},
  };
  if (getuid() == 0) {  // only root can give a directory away
    cases.push_back({"owned by someone else", [](const std::string&, const std::string& dir) {
                       fs::create_directory(dir);
                       fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
                       ASSERT_EQ(chown(dir.c_str(), 4242, 4242), 0);
                     }});
  }
  // Each case gets a fresh base directory, so one case's planted file or link cannot affect the
  // next.
  for (const Case& c : cases) {
    std::string temp = testing::make_temp_dir();
    c.prepare(temp, CacheStore::dir_for(temp));
    EXPECT_FALSE(CacheStore::open(temp)) << c.what;
  }
}

TEST(CacheStoreTest, FreshnessByWholeSecondsOfAge) {
  struct Case {
    const char* what;
    int64_t age;
    int32_t ttl;
    bool fresh;
  };
  // The cases pin the rule to fresh only when 0 <= age < ttl in whole seconds: 3599 against 3600
  // is fresh, 3600 is not, a ttl of 0 or below admits no age, and a negative age (a stamp ahead of
  // now) is never fresh.
  const Case cases[] = {
      {"just under the maximum age", 3599, 3600, true},
      {"exactly the maximum age", 3600, 3600, false},
      {"far beyond it", 90000, 3600, false},
      {"a maximum age of 0 never finds a fresh file", 0, 0, false},
      {"a time stamp in the future", -60, 3600, false},
      {"a negative maximum age", 0, -1, false},
  };
  std::string temp = testing::make_temp_dir();
  auto cache = CacheStore::open(temp);
  ASSERT_TRUE(cache);
  for (const Case& c : cases) {
    // Rewritten on every pass so each case starts from known content before it is back-dated.
    cache->write("rates", "{\"rates\":{}}");
    age_file(cache->path_of("rates"), c.age);
    std::optional<std::string> text = cache->read_fresh("rates", c.ttl);
    EXPECT_EQ(text.has_value(), c.fresh) << c.what;
    if (text) {
      EXPECT_EQ(*text, "{\"rates\":{}}");
    }
  }
  // Not fresh, but still a copy: dated ahead of now, its age is unknown.
  cache->write("rates", "ahead");
  age_file(cache->path_of("rates"), -60);
  std::optional<CacheStore::Entry> entry = cache->read("rates");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->text, "ahead");
  // The entry is still returned, but its age is left unknown rather than negative.
  EXPECT_EQ(entry->age, std::nullopt);
}

TEST(CacheStoreTest, InvalidUtf8AndNonRegularFilesAreNotFresh) {
  std::string temp = testing::make_temp_dir();
  auto cache = CacheStore::open(temp);
  ASSERT_TRUE(cache);
  // The written text is not valid UTF-8, so the entry is refused although it is brand new.
  cache->write("bad", "caf\xE9");
  EXPECT_FALSE(cache->read_fresh("bad", 3600));
  // A directory standing at an entry's place is not a regular file and yields nothing.
  fs::create_directory(cache->path_of("dir"));
  EXPECT_FALSE(cache->read_fresh("dir", 3600));
  // A symlink is not followed, even to a fresh, valid file.
  write_file(temp + "/outside", "planted");
  fs::create_symlink(temp + "/outside", cache->path_of("link"));
  EXPECT_FALSE(cache->read_fresh("link", 3600));
}

TEST(CacheStoreTest, WriteReplacesAtomicallyAndNeverThroughASymlink) {
  std::string temp = testing::make_temp_dir();
  auto cache = CacheStore::open(temp);
  ASSERT_TRUE(cache);
  write_file(temp + "/outside", "keep");
  fs::create_symlink(temp + "/outside", cache->path_of("rates"));
  // The write must replace the symlink itself: the file it pointed to keeps its content and the
  // entry becomes a regular file.
  cache->write("rates", "new");
  EXPECT_EQ(read_file(temp + "/outside"), "keep");
  EXPECT_FALSE(fs::is_symlink(cache->path_of("rates")));
  EXPECT_EQ(read_file(cache->path_of("rates")), "new");
  cache->write("rates", "newer");
  EXPECT_EQ(cache->read_fresh("rates", 3600), "newer");
  // No temporary files are left behind.
  std::vector<std::string> names;
  // After two writes only the entry remains, so whatever the writes used on the way was renamed
  // into place or removed.
  for (const auto& entry : fs::directory_iterator(CacheStore::dir_for(temp))) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"rates"});
  cache->remove("rates");
  // Removing an entry that is already gone must not fail.
  cache->remove("rates");  // a missing file is fine
  EXPECT_FALSE(fs::exists(cache->path_of("rates")));
}

}  // namespace
}  // namespace ravix::remote
