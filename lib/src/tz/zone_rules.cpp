#include "tz/zone_rules.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "log/log.h"
#include "tz/zone_rules_abi.h"

#ifndef RAVIX_TZ_PLUGIN_FILE
#define RAVIX_TZ_PLUGIN_FILE "ravix-tz.so"
#endif
#ifndef RAVIX_TZ_PLUGIN_FROM_BIN
#define RAVIX_TZ_PLUGIN_FROM_BIN "../lib/ravix/" RAVIX_TZ_PLUGIN_FILE
#endif
#ifndef RAVIX_TZ_PLUGIN_INSTALLED
#define RAVIX_TZ_PLUGIN_INSTALLED ""
#endif
#ifndef RAVIX_TZ_PLUGIN_BUILT
#define RAVIX_TZ_PLUGIN_BUILT ""
#endif

namespace ravix::tz {

namespace {

using std::chrono::microseconds;
using std::chrono::seconds;

const RavixTzApi* load_api() {
  for (const std::string& path : zone_plugin_candidates()) {
    // Only absolute paths: a bare file name would make dlopen search the
    // library path, which the environment controls.
    if (path.empty() || path.front() != '/') continue;
    void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) continue;
    using Entry = const RavixTzApi* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(lib, kRavixTzApiSymbol));
    const RavixTzApi* api = entry ? entry() : nullptr;
    if (api && api->version == kRavixTzApiVersion) return api;
    ::dlclose(lib);
  }
  log::write("ravix::tz", log::Level::Warn,
             std::string("time-zone rules unavailable: no usable ") + RAVIX_TZ_PLUGIN_FILE + " found");
  return nullptr;
}

const RavixTzApi* api() {
  static const RavixTzApi* const loaded = load_api();
  return loaded;
}

}  // namespace

std::vector<std::string> zone_plugin_candidates() {
  std::vector<std::string> paths;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    paths.push_back((self.parent_path() / RAVIX_TZ_PLUGIN_FILE).string());
    paths.push_back((self.parent_path() / RAVIX_TZ_PLUGIN_FROM_BIN).lexically_normal().string());
  }
  for (const char* fixed : {RAVIX_TZ_PLUGIN_INSTALLED, RAVIX_TZ_PLUGIN_BUILT})
    if (*fixed) paths.emplace_back(fixed);
  return paths;
}

std::optional<ZoneRules> ZoneRules::locate(std::string_view name) {
  const RavixTzApi* a = api();
  if (!a) return std::nullopt;
  const void* zone = a->locate(name.data(), name.size());
  if (!zone) return std::nullopt;
  return ZoneRules(a, zone);
}

std::optional<seconds> ZoneRules::offset_at(::date::sys_seconds instant) const {
  int64_t offset = 0;
  if (api_->offset_at(zone_, instant.time_since_epoch().count(), &offset) != kRavixTzOk) return std::nullopt;
  return seconds{offset};
}

std::optional<::date::sys_time<microseconds>> ZoneRules::to_sys(model::NaiveDateTime local) const {
  // Rules change on whole seconds: the second a time falls in decides.
  const auto whole = std::chrono::floor<seconds>(local.time_since_epoch());
  int64_t offset = 0;
  if (api_->local_offset(zone_, whole.count(), &offset) != kRavixTzOk) return std::nullopt;
  return ::date::sys_time<microseconds>{local.time_since_epoch() - seconds{offset}};
}

std::optional<model::NaiveDateTime> ZoneRules::to_local(::date::sys_time<microseconds> instant) const {
  const auto offset = offset_at(std::chrono::floor<seconds>(instant));
  if (!offset) return std::nullopt;
  return model::NaiveDateTime{instant.time_since_epoch() + *offset};
}

std::vector<std::string> library_zone_names() {
  std::vector<std::string> names;
  const RavixTzApi* a = api();
  if (!a) return names;
  auto sink = [](void* context, const char* name, size_t size) {
    // Nothing may be thrown across the boundary.
    try {
      static_cast<std::vector<std::string>*>(context)->emplace_back(name, size);
    } catch (...) {
    }
  };
  if (a->zone_names(&names, sink) != kRavixTzOk) names.clear();
  return names;
}

}  // namespace ravix::tz
