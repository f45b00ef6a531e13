#pragma once
// The boundary between the library and the plug-in that holds the date
// library's zone database.
//
// The date library's zone code is a shared library that brings the shared
// C++ runtime with it, and loading that runtime costs every process start
// more than answering does. So the program carries its own copy of the
// runtime and loads the zone code, as a plug-in, only when a line needs zone
// rules. Two runtimes in one process share nothing but the C library: only C
// types cross this boundary (no std::string, no exceptions, no memory freed
// on the other side).

#include <cstddef>
#include <cstdint>

extern "C" {

enum RavixTzStatus : int32_t {
  kRavixTzOk = 0,
  // A wall-clock time the zone skips (clocks moved forward over it).
  kRavixTzSkipped = 1,
  // A wall-clock time the zone has twice (clocks moved back over it).
  kRavixTzRepeated = 2,
  // The zone's file could not be read.
  kRavixTzError = -1,
};

struct RavixTzApi {
  uint32_t version;
  // The zone or link of that name; null when the name is unknown or there is
  // no database. The handle lives as long as the process.
  const void* (*locate)(const char* name, size_t size);
  // The zone's offset from UTC, in seconds, at an instant given in seconds
  // since the epoch (UTC).
  int32_t (*offset_at)(const void* zone, int64_t utc_seconds, int64_t* offset);
  // The zone's offset from UTC at a wall-clock time given in seconds since
  // the epoch of the local calendar; set only when the status is kRavixTzOk.
  int32_t (*local_offset)(const void* zone, int64_t local_seconds, int64_t* offset);
  // Calls `sink` with every zone name of the database, in the database's
  // order; kRavixTzError when there is no database.
  int32_t (*zone_names)(void* context, void (*sink)(void* context, const char* name, size_t size));
};

}  // extern "C"

// Bumped whenever RavixTzApi changes: a plug-in of another version is not used.
inline constexpr uint32_t kRavixTzApiVersion = 1;
// The plug-in's one exported function: `const RavixTzApi* ravix_tz_api(void)`.
inline constexpr const char* kRavixTzApiSymbol = "ravix_tz_api";
