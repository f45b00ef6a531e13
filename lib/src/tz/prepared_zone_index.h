#pragma once
// What the build learnt of the system's zone index, kept with the file's
// identity.
//
// A line without a capital can name a zone only if some zone's name has no
// capital, and learning that takes a read of the whole index (over a hundred
// kilobytes). The program that prepares the built-in tables reads the index
// of the machine it runs on once; at run time a stat of the index that finds
// the same file (size and modification time to the nanosecond) takes its
// answer. Any other file, or none at build time, is read as before.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ravix::tz {

struct IndexIdentity {
  uint64_t size = 0;
  int64_t mtime_sec = 0, mtime_nsec = 0;
  bool operator==(const IndexIdentity&) const = default;
};

// The identity of the file at `path`; nothing when it cannot be stat'ed.
std::optional<IndexIdentity> index_identity(const std::filesystem::path& path);

struct PreparedZoneIndex {
  bool known = false;  // an index was read at build time
  IndexIdentity identity;
  bool all_capitalised = false;
};

// The build's answer for the system's index; nothing known in the program
// that prepares it.
const PreparedZoneIndex& prepared_zone_index();

// C++ source that defines prepared_zone_index() from the index at `path`
// (nothing known when it cannot be read).
std::string prepared_zone_index_source(const std::filesystem::path& dir);

}  // namespace ravix::tz
