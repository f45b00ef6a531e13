#include "tz/zone_catalog.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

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
// (A plain loop: find_first_of with a set calls memchr for every byte.)
std::string_view field(std::string_view line, size_t n) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  size_t pos = 0;
  for (size_t i = 0;; ++i) {
    while (pos < line.size() && blank(line[pos])) ++pos;
    if (pos == line.size()) return {};
    size_t end = pos;
    while (end < line.size() && !blank(line[end])) ++end;
    if (i == n) return line.substr(pos, end - pos);
    pos = end;
  }
}

// Without an index file the library's listing is the only other source; it
// costs a scan of the zone directory, which is why it is the fallback.
std::vector<std::string> library_listing() { return library_zone_names(); }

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
  // Rule and continuation lines far outnumber zones and links, and a capital
  // Z or L is rare inside them: jump from one "Z " or "L " to the next and
  // keep those that start a line, in file order.
  auto line_starts = [&](std::string_view kind) {
    std::vector<size_t> at_line_start;
    for (size_t at = index_text.find(kind); at != std::string_view::npos; at = index_text.find(kind, at + 1))
      if (at == 0 || index_text[at - 1] == '\n') at_line_start.push_back(at);
    return at_line_start;
  };
  const std::vector<size_t> zones = line_starts("Z "), links = line_starts("L ");
  std::vector<size_t> starts(zones.size() + links.size());
  std::merge(zones.begin(), zones.end(), links.begin(), links.end(), starts.begin());
  std::vector<std::string_view> names;
  names.reserve(starts.size());
  for (size_t at : starts) {
    const size_t nl = index_text.find('\n', at);
    const std::string_view line = index_text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
    if (line.size() < 3) continue;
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

std::optional<ZoneRules> ZoneCatalog::locate(std::string_view name) { return ZoneRules::locate(name); }

}  // namespace ravix::tz
