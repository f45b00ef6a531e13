#include "tz/zone_catalog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

#include <date/tz.h>

namespace ravix::tz {

namespace {

// The index that zic builds the database from: one line per zone ("Z") and
// per link ("L"), which is all the catalogue needs.
constexpr const char* kIndexFile = "tzdata.zi";

std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  // One read of the whole file: the index is read at every start.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  std::string text(ec ? 0 : size, '\0');
  size_t got = std::fread(text.data(), 1, text.size(), f.get());
  text.resize(got);
  char buf[4096];
  while ((got = std::fread(buf, 1, sizeof buf, f.get())) > 0) text.append(buf, got);
  if (std::ferror(f.get())) return std::nullopt;
  return text;
}

// The n-th blank-separated field (0-based) of a line.
std::string_view field(std::string_view line, size_t n) {
  size_t pos = 0;
  for (size_t i = 0;; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) return {};
    size_t end = line.find_first_of(" \t", pos);
    if (end == std::string_view::npos) end = line.size();
    if (i == n) return line.substr(pos, end - pos);
    pos = end;
  }
}

// Without an index file the library's listing is the only other source; it
// costs a scan of the zone directory, which is why it is the fallback.
std::vector<std::string> library_listing() {
  std::vector<std::string> names;
  try {
    for (const ::date::time_zone& z : ::date::get_tzdb().zones) names.push_back(z.name());
  } catch (const std::exception&) {
    names.clear();
  }
  return names;
}

}  // namespace

bool has_ascii_capital(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

const std::filesystem::path& ZoneCatalog::system_dir() {
  // The date library is built for the OS database under this fixed path.
  static const std::filesystem::path dir = "/usr/share/zoneinfo";
  return dir;
}

const ZoneCatalog& ZoneCatalog::system() {
  static const ZoneCatalog catalog(system_dir());
  return catalog;
}

std::vector<std::string_view> names_in_index(std::string_view index_text) {
  std::vector<std::string_view> names;
  names.reserve(1024);
  // Rule and continuation lines far outnumber zones and links: hop from line
  // start to line start and look only at the first two bytes.
  const char* p = index_text.data();
  const char* const end = p + index_text.size();
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!nl) nl = end;
    const std::string_view line(p, static_cast<size_t>(nl - p));
    p = nl + 1;
    if (line.size() < 3 || line[1] != ' ' || (line[0] != 'Z' && line[0] != 'L')) continue;
    std::string_view name = field(line, line[0] == 'Z' ? 1 : 2);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

ZoneCatalog::ZoneCatalog(std::filesystem::path dir) : dir_(std::move(dir)) {}

void ZoneCatalog::load() const {
  std::call_once(loaded_, [this] {
    if (auto index = read_file(dir_ / kIndexFile)) {
      index_ = std::move(*index);
      names_ = names_in_index(index_);
    } else if (dir_ == system_dir()) {
      library_names_ = library_listing();
      names_.assign(library_names_.begin(), library_names_.end());
    }
    all_capitalised_ = std::all_of(names_.begin(), names_.end(), has_ascii_capital);
  });
}

void ZoneCatalog::sort() const {
  load();
  std::call_once(sorted_, [this] {
    std::sort(names_.begin(), names_.end());
    names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
  });
}

bool ZoneCatalog::contains(std::string_view name) const {
  const std::vector<std::string_view>& all = names();
  return std::binary_search(all.begin(), all.end(), name);
}

const ::date::time_zone* ZoneCatalog::locate(std::string_view name) {
  try {
    return ::date::locate_zone(name);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace ravix::tz
