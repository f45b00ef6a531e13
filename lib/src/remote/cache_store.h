#pragma once
// The disk cache: one file per document in a directory of the user's own,
// <temp dir>/ravix-<uid>, aged by the files' modification times.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ravix::remote {

class CacheStore {
 public:
  // The cache directory belonging to `temp_dir` (created with mode 0700 when
  // missing). Nothing when it is a symlink, not a directory, not ours, or
  // open to group or others: another user could then plant or read files.
  static std::optional<CacheStore> open(const std::string& temp_dir);
  static std::string dir_for(const std::string& temp_dir);

  // `name` must pass is_cache_name.
  std::string path_of(std::string_view name) const;

  struct Entry {
    std::string text;
    // Whole seconds since the file was written; nothing when it is dated
    // ahead of now (a clock set back, a copy from another machine): its
    // age is unknown, so it is never fresh, but it is still a copy.
    std::optional<int64_t> age;
    int64_t modified = 0;  // when, in seconds since the epoch
  };
  // The file's text and age, whatever the age, when it is a regular file
  // and valid UTF-8.
  std::optional<Entry> read(std::string_view name) const;
  // The file's text when it is younger than `ttl` seconds (whole seconds,
  // so 0 never finds one); a file of unknown age is not.
  std::optional<std::string> read_fresh(std::string_view name, int32_t ttl) const;
  // A missing file or a failure counts as done.
  void remove(std::string_view name) const;
  // Written under a temporary name and renamed into place, so a concurrent
  // reader sees the old document or the new one, never half of one.
  // 0 when written, else the errno of the failure (ENOSPC on a full disk);
  // the caller decides whether that matters, nothing is left behind.
  int write(std::string_view name, std::string_view text) const;
  const std::string& dir() const { return dir_; }

 private:
  explicit CacheStore(std::string dir) : dir_(std::move(dir)) {}
  std::string dir_;
};

}  // namespace ravix::remote
