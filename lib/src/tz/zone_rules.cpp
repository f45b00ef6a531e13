#include "tz/zone_rules.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "log/log.h"
#include "log/notice.h"
#include "tz/elf_exports.h"
#include "tz/intl_zone_rules.h"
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

#ifdef __EMSCRIPTEN__
// The browser build loads no plug-in: the browser's Intl has the rules.
const RavixTzApi* load_api() { return intl_tz_api(); }
#else
// Whether `gid` is the user's own group: the user's primary group, named
// after the user, with no other member (a user private group). Writable by
// such a group is writable by the user alone.
bool users_own_group(gid_t gid) {
  if (gid != ::getgid()) return false;
  std::vector<char> buffer(16384);
  passwd pw;
  passwd* user = nullptr;
  group gr;
  group* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size() / 2, &user) != 0 || !user) return false;
  if (::getgrgid_r(gid, &gr, buffer.data() + buffer.size() / 2, buffer.size() / 2, &found) != 0 || !found)
    return false;
  if (std::strcmp(found->gr_name, user->pw_name) != 0) return false;
  for (char** member = found->gr_mem; *member; ++member)
    if (std::strcmp(*member, user->pw_name) != 0) return false;
  return true;
}

// Why a plug-in in the folder open at `dir_fd` cannot be trusted, or nothing:
// whoever can write the folder can put any file there.
const char* folder_refusal(int dir_fd) {
  struct stat st;
  if (::fstat(dir_fd, &st) != 0 || !S_ISDIR(st.st_mode)) return "its folder cannot be checked";
  if (st.st_uid != 0 && st.st_uid != ::getuid()) return "its folder belongs to another user";
  if ((st.st_mode & S_IWOTH) != 0) return "its folder is writable by others";
  if ((st.st_mode & S_IWGRP) != 0 && !users_own_group(st.st_gid)) return "its folder is writable by its group";
  return nullptr;
}

// Loads the plug-in at `path`, or says why not. The folder and the file are
// opened once and checked through their descriptors, and the file's
// descriptor is what gets loaded: a file swapped in between the check and
// the load is never run. Loading runs the file's constructors, so all that
// can be known without running it is checked first, down to the entry point
// in its symbol table.
const RavixTzApi* load_from(const std::string& path, std::string& why) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    why = path + ": not an absolute path";
    return nullptr;
  }
  const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
  const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) {
    const int error = errno;
    why = path + ": " + std::generic_category().message(error);
    return nullptr;
  }
  if (const char* refused = folder_refusal(dir_fd)) {
    ::close(dir_fd);
    why = path + ": " + refused;
    return nullptr;
  }
  int fd = ::openat(dir_fd, path.c_str() + slash + 1, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  const int open_error = errno;
  ::close(dir_fd);
  if (fd < 0) {
    why = path + ": " + std::generic_category().message(open_error);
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
  else if (!elf_defines_function(fd, kRavixTzApiSymbol))
    refused = "not a plug-in (no entry point)";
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
#endif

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
  struct Collected {
    std::vector<std::string> names;
    bool failed = false;
  } collected;
  const RavixTzApi* a = api();
  if (!a) return {};
  auto sink = [](void* context, const char* name, size_t size) {
    // Nothing may be thrown across the boundary: a name that cannot be kept
    // fails the listing once it returns.
    auto& c = *static_cast<Collected*>(context);
    try {
      if (!c.failed) c.names.emplace_back(name, size);
    } catch (const std::exception&) {
      c.failed = true;  // logged once the listing returns
    }
  };
  if (a->zone_names(&collected, sink) != kRavixTzOk || collected.failed) {
    log::error("ravix::tz", [&] {
      return std::string(collected.failed ? "listing the zone names failed: a name could not be kept (memory)"
                                          : "listing the zone names failed");
    });
    return {};
  }
  return std::move(collected.names);
}

}  // namespace ravix::tz
