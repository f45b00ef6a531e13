#ifdef __EMSCRIPTEN__

#include "tz/intl_zone_rules.h"

#include <emscripten.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tz/zone_catalog.h"
#include "tz/zone_rules_abi.h"

// A formatter per zone, kept for the process: building one costs far more
// than formatting with it. Returns its number, or -1 for a name the
// browser does not know.
EM_JS(int, ravix_intl_zone, (const char* name), {
  var zone = UTF8ToString(name);
  var all = Module.ravixZones || (Module.ravixZones = {list: [], byName: {}});
  if (zone in all.byName) return all.byName[zone];
  var id = -1;
  try {
    var format = new Intl.DateTimeFormat("en-US", {
      timeZone: zone, hourCycle: "h23", era: "short", year: "numeric", month: "numeric", day: "numeric",
      hour: "numeric", minute: "numeric", second: "numeric"});
    all.list.push(format);
    id = all.list.length - 1;
  } catch (e) {
  }
  all.byName[zone] = id;
  return id;
});

// The zone"s offset in seconds at `utc` seconds since the epoch: the wall
// clock Intl shows at that instant, read back as if it were UTC, minus the
// instant. NaN outside the range of JavaScript"s Date.
EM_JS(double, ravix_intl_offset, (int id, double utc), {
  var ms = utc * 1000;
  if (!(Math.abs(ms) <= 8.64e15)) return NaN;
  var fields = {};
  var parts = Module.ravixZones.list[id].formatToParts(new Date(ms));
  for (var i = 0; i < parts.length; ++i) fields[parts[i].type] = parts[i].value;
  var year = +fields.year;
  if (fields.era === "BC" || fields.era === "B") year = 1 - year;
  var local = new Date(0);
  local.setUTCFullYear(year, +fields.month - 1, +fields.day);
  local.setUTCHours(+fields.hour, +fields.minute, +fields.second, 0);
  return Math.round((local.getTime() - ms) / 1000);
});

namespace ravix::tz {

namespace {

// Handles are the formatter's number plus one: null stays "no zone".
const void* handle(int id) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(id) + 1); }
int id_of(const void* zone) { return static_cast<int>(reinterpret_cast<uintptr_t>(zone) - 1); }

const void* locate(const char* name, size_t size) {
  const std::string zone(name, size);
  // The names are the database's, exactly: Intl would also take other
  // spellings ("europe/berlin") that the native database refuses.
  if (!ZoneCatalog::system().contains(zone)) return nullptr;
  const int id = ravix_intl_zone(zone.c_str());
  return id < 0 ? nullptr : handle(id);
}

int32_t offset_at(const void* zone, int64_t utc_seconds, int64_t* offset) {
  const double seconds = ravix_intl_offset(id_of(zone), static_cast<double>(utc_seconds));
  if (seconds != seconds) return kRavixTzError;
  *offset = static_cast<int64_t>(seconds);
  return kRavixTzOk;
}

// A wall-clock time is read with the offsets in force a day either side of
// it: each that maps the time back onto itself is a reading of it. None is
// a time the clocks skipped, two a time they passed twice.
int32_t local_offset(const void* zone, int64_t local_seconds, int64_t* offset) {
  constexpr int64_t kDay = 86400;
  int64_t around[2];
  if (offset_at(zone, local_seconds - kDay, &around[0]) != kRavixTzOk ||
      offset_at(zone, local_seconds + kDay, &around[1]) != kRavixTzOk)
    return kRavixTzError;
  int64_t readings[2];
  int count = 0;
  for (int k = 0; k < (around[0] == around[1] ? 1 : 2); ++k) {
    int64_t at = 0;
    if (offset_at(zone, local_seconds - around[k], &at) != kRavixTzOk) return kRavixTzError;
    if (at == around[k]) readings[count++] = at;
  }
  if (count == 0 && around[0] == around[1]) {
    // Two changes within the two days (rare): the offset at the time read
    // with the usual one decides.
    int64_t at = 0, back = 0;
    if (offset_at(zone, local_seconds - around[0], &at) != kRavixTzOk ||
        offset_at(zone, local_seconds - at, &back) != kRavixTzOk)
      return kRavixTzError;
    if (back == at) readings[count++] = at;
  }
  if (count == 0) return kRavixTzSkipped;
  if (count == 2) return kRavixTzRepeated;
  *offset = readings[0];
  return kRavixTzOk;
}

// The zones (not the links) of the embedded index, in its order, as the
// date library lists its database.
int32_t zone_names(void* context, void (*sink)(void* context, const char* name, size_t size)) {
  std::ifstream index(ZoneCatalog::system_dir() / "tzdata.zi");
  if (!index) return kRavixTzError;
  std::string line;
  while (std::getline(index, line)) {
    if (!line.starts_with("Z ")) continue;
    const std::string_view name = std::string_view(line).substr(2, line.find(' ', 2) - 2);
    sink(context, name.data(), name.size());
  }
  return kRavixTzOk;
}

constexpr RavixTzApi kApi{kRavixTzApiVersion, &locate, &offset_at, &local_offset, &zone_names};

}  // namespace

const RavixTzApi* intl_tz_api() { return &kApi; }

}  // namespace ravix::tz

#endif
