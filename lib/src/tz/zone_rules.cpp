#include "tz/zone_rules.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "log/log.h"
#include "log/notice.h"
#include "tz/zone_rules_abi.h"

#ifndef RAVIX_TZ_PLUGIN_FILE
#define RAVIX_TZ_PLUGIN_FILE "ravix-tz.so"
#endif
#ifndef RAVIX_TZ_PLUGIN_INSTALLED
#define RAVIX_TZ_PLUGIN_INSTALLED ""
#endif

namespace ravix::tz {

namespace {

using std::chrono::microseconds;
using std::chrono::seconds;

// Loads the plug-in at `path`, or says why not. The file is opened once and
// checked through that descriptor, and the descriptor is what gets loaded:
// a file swapped in between the check and the load is never run.
const RavixTzApi* load_from(const std::string& path, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    why = path + ": " + std::generic_category().message(error);
    return nullptr;
  }
  struct stat st;
  const char* refused = nullptr;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    refused = "not a regular file";
  else if (st.st_uid != 0 && st.st_uid != ::getuid())
    refused = "owned by another user";
  else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    refused = "writable by others";
  if (refused) {
    ::close(fd);
    why = path + ": " + refused;
    return nullptr;
  }
  void* lib = ::dlopen(("/proc/self/fd/" + std::to_string(fd)).c_str(), RTLD_NOW | RTLD_LOCAL);
  ::close(fd);
  if (!lib) {
    const char* error = ::dlerror();
    why = path + ": " + (error ? error : "cannot be loaded");
    return nullptr;
  }
  using Entry = const RavixTzApi* (*)();
  auto entry = reinterpret_cast<Entry>(::dlsym(lib, kRavixTzApiSymbol));
  const RavixTzApi* api = entry ? entry() : nullptr;
  if (api && api->version == kRavixTzApiVersion) return api;
  ::dlclose(lib);
  why = path + ": not a plug-in of this version";
  return nullptr;
}

const RavixTzApi* load_api() {
  std::string reasons;
  for (const std::string& path : zone_plugin_candidates()) {
    std::string why;
    if (const RavixTzApi* api = load_from(path, why)) return api;
    reasons += (reasons.empty() ? "" : "; ") + why;
  }
  std::string message = std::string("time-zone rules unavailable: no usable ") + RAVIX_TZ_PLUGIN_FILE;
  if (!reasons.empty()) message += " (" + reasons + ")";
  log::write("ravix::tz", log::Level::Warn, message);
  log::notice(message);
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
  if (!ec && self.is_absolute()) paths.push_back((self.parent_path() / RAVIX_TZ_PLUGIN_FILE).string());
  // Only an absolute path: a bare name would make dlopen search the library
  // path, which the environment controls.
  if (std::string_view(RAVIX_TZ_PLUGIN_INSTALLED).starts_with('/')) paths.emplace_back(RAVIX_TZ_PLUGIN_INSTALLED);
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
  if (!api_) return fixed_;
  int64_t offset = 0;
  if (api_->offset_at(zone_, instant.time_since_epoch().count(), &offset) != kRavixTzOk) return std::nullopt;
  return seconds{offset};
}

std::optional<::date::sys_time<microseconds>> ZoneRules::to_sys(model::NaiveDateTime local) const {
  // Rules change on whole seconds: the second a time falls in decides.
  if (!api_) return ::date::sys_time<microseconds>{local.time_since_epoch() - fixed_};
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
