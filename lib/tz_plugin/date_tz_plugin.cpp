// The zone-rules plug-in: the date library's zone database behind a C
// boundary (see zone_rules_abi.h for why it is a plug-in at all).

#include <chrono>
#include <exception>
#include <string_view>

#include <date/tz.h>

#include "tz/zone_rules_abi.h"

namespace {

using std::chrono::seconds;

// The name comes as pointer and length, so no terminating null is needed; the zone object found is
// handed back as an opaque handle for the other entry points.
const void* locate(const char* name, size_t size) {
  try {
    return ::date::locate_zone(std::string_view(name, size));
  } catch (const std::exception&) {
    // Unknown name, or no database at all.
    return nullptr;
  }
}

int32_t offset_at(const void* zone, int64_t utc_seconds, int64_t* offset) {
  try {
    const auto* z = static_cast<const ::date::time_zone*>(zone);
    *offset = z->get_info(::date::sys_seconds{seconds{utc_seconds}}).offset.count();
    return kRavixTzOk;
  } catch (const std::exception&) {
    return kRavixTzError;
  }
}

// A local time in a gap or an overlap has no single offset, so the caller gets its own code for
// each and offset is left unwritten.
int32_t local_offset(const void* zone, int64_t local_seconds, int64_t* offset) {
  try {
    const auto* z = static_cast<const ::date::time_zone*>(zone);
    const ::date::local_info info = z->get_info(::date::local_seconds{seconds{local_seconds}});
    switch (info.result) {
      case ::date::local_info::unique:
        *offset = info.first.offset.count();
        return kRavixTzOk;
      case ::date::local_info::nonexistent:
        return kRavixTzSkipped;
      case ::date::local_info::ambiguous:
        return kRavixTzRepeated;
    }
    // Reached only by a result outside the three the library defines, so offset is never left
    // unset behind a success code.
    return kRavixTzError;
  } catch (const std::exception&) {
    return kRavixTzError;
  }
}

// Each name goes to the sink as pointer and length together with the caller's context.
int32_t zone_names(void* context, void (*sink)(void*, const char*, size_t)) {
  try {
    for (const ::date::time_zone& z : ::date::get_tzdb().zones) sink(context, z.name().data(), z.name().size());
    return kRavixTzOk;
  } catch (const std::exception&) {
    return kRavixTzError;
  }
}

constexpr RavixTzApi kApi{kRavixTzApiVersion, &locate, &offset_at, &local_offset, &zone_names};

}  // namespace

// C linkage and default visibility let a loader find this entry by name; it returns a static table
// that lives as long as the library.
extern "C" __attribute__((visibility("default"))) const RavixTzApi* ravix_tz_api(void) { return &kApi; }
