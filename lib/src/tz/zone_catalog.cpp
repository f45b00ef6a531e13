#include "tz/zone_catalog.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

#include "tz/prepared_zone_index.h"

namespace ravix::tz {

namespace {

struct FileBytes {
  std::unique_ptr<char[]> bytes;
  size_t size = 0;
};

std::optional<FileBytes> read_file(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  // One read of the whole file into a buffer of its size (and a byte more,
  // to see a file that grew): the index is read at every start, and
  // clearing the buffer first would cost as much as the rest of the read.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  size_t capacity = (ec ? 4096 : static_cast<size_t>(size)) + 1;
  FileBytes file{std::unique_ptr<char[]>(new char[capacity]), 0};
  for (;;) {
    file.size += std::fread(file.bytes.get() + file.size, 1, capacity - file.size, f.get());
    if (file.size < capacity) break;
    auto larger = std::unique_ptr<char[]>(new char[capacity * 2]);
    std::copy(file.bytes.get(), file.bytes.get() + file.size, larger.get());
    file.bytes = std::move(larger);
    capacity *= 2;
  }
  if (std::ferror(f.get())) return std::nullopt;
  return file;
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

// Where the zone and the link lines of an index start, in file order.
struct IndexLines {
  std::vector<size_t> zones, links;
};

namespace {

// Where the zone ("Z ") or link ("L ") lines of an index start, in file
// order. Rule and continuation lines far outnumber them, and a capital Z or L
// is rare inside those: the search jumps from one Z or L to the next and
// keeps those that start such a line.
std::vector<size_t> line_starts(std::string_view index_text, char kind) {
  std::vector<size_t> at_line_start;
  const char* const begin = index_text.data();
  const char* const end = begin + index_text.size();
  for (const char* p = begin; p < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, kind, static_cast<size_t>(end - p)));
    if (!p) break;
    if (p + 1 < end && p[1] == ' ' && (p == begin || p[-1] == '\n'))
      at_line_start.push_back(static_cast<size_t>(p - begin));
  }
  return at_line_start;
}

// The bytes that end a field (a blank or the line's end), one lookup each.
constexpr std::array<bool, 256> kFieldEnds = [] {
  std::array<bool, 256> ends{};
  ends[' '] = ends['\t'] = ends['\n'] = true;
  return ends;
}();

// The n-th blank-separated field (0-based) of the line that starts at `at`,
// read without first finding the line's end: the names are near its start,
// and a line of the index can be long.
std::string_view field_of_line(std::string_view text, size_t at, size_t n) {
  const char* p = text.data() + at;
  const char* const end = text.data() + text.size();
  for (size_t i = 0;; ++i) {
    while (p != end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end || *p == '\n') return {};
    const char* const start = p;
    while (p != end && !kFieldEnds[static_cast<unsigned char>(*p)]) ++p;
    if (i == n) return {start, static_cast<size_t>(p - start)};
  }
}

IndexLines index_lines(std::string_view index_text) {
  return IndexLines{line_starts(index_text, 'Z'), line_starts(index_text, 'L')};
}

// Whether the n-th field of the line at `at` holds a capital, or the line
// has no such field (then it names nothing).
bool field_capitalised(std::string_view text, size_t at, size_t n) {
  const std::string_view field = field_of_line(text, at, n);
  return field.empty() || has_ascii_capital(field);
}

// The same answer as every name of names_in_index() holding a capital,
// without collecting the names: most lines of a run hold no capital, and
// this is all they need to know about the zones.
bool index_names_capitalised(std::string_view index_text, const IndexLines& lines) {
  // A zone's name mostly follows its "Z " and starts with a capital.
  for (size_t at : lines.zones)
    if (!(at + 2 < index_text.size() && index_text[at + 2] >= 'A' && index_text[at + 2] <= 'Z') &&
        !field_capitalised(index_text, at, 1))
      return false;
  for (size_t at : lines.links)
    if (!field_capitalised(index_text, at, 2)) return false;
  return true;
}

// The names of the index in file order and its links, from one search for
// the zone and link lines; either may be left out (null).
void read_index_lines(std::string_view index_text, const IndexLines& lines, std::vector<std::string_view>* names,
                      std::vector<ZoneLink>* links) {
  const std::vector<size_t>& zones = lines.zones;
  const std::vector<size_t>& link_lines = lines.links;
  if (names) names->reserve(zones.size() + link_lines.size());
  if (links) links->reserve(link_lines.size());
  auto z = zones.begin(), l = link_lines.begin();
  while (z != zones.end() || l != link_lines.end()) {
    if (l == link_lines.end() || (z != zones.end() && *z < *l)) {
      if (std::string_view name = field_of_line(index_text, *z++, 1); names && !name.empty()) names->push_back(name);
      continue;
    }
    const size_t at = *l++;
    const std::string_view target = field_of_line(index_text, at, 1);
    const std::string_view name = target.empty() ? std::string_view{} : field_of_line(index_text, at, 2);
    if (names && !name.empty()) names->push_back(name);
    if (links && !name.empty()) links->push_back({target, name});
  }
}

}  // namespace

std::vector<std::string_view> names_in_index(std::string_view index_text) {
  std::vector<std::string_view> names;
  read_index_lines(index_text, index_lines(index_text), &names, nullptr);
  return names;
}

std::vector<ZoneLink> links_in_index(std::string_view index_text) {
  std::vector<ZoneLink> links;
  read_index_lines(index_text, index_lines(index_text), nullptr, &links);
  return links;
}

ZoneCatalog::ZoneCatalog(std::filesystem::path dir) : dir_(std::move(dir)) {}
ZoneCatalog::~ZoneCatalog() = default;

void ZoneCatalog::read() const {
  std::call_once(read_, [this] {
    if (auto index = read_file(dir_ / kIndexFile)) {
      index_bytes_ = std::move(index->bytes);
      index_ = std::string_view(index_bytes_.get(), index->size);
      has_index_ = true;
    } else if (dir_ == system_dir()) {
      // Without an index file the library's listing is the only other
      // source; it costs a scan of the zone directory, hence the fallback.
      library_names_ = library_zone_names();
    }
  });
}

// Found once for both the capitals check and the names: each is a search of
// the whole index.
const IndexLines& ZoneCatalog::index_lines_() const {
  std::call_once(lines_found_, [this] { lines_ = std::make_unique<IndexLines>(index_lines(index_)); });
  return *lines_;
}

void ZoneCatalog::load() const {
  read();
  std::call_once(loaded_, [this] {
    if (has_index_)
      read_index_lines(index_, index_lines_(), &names_, &links_);
    else
      names_.assign(library_names_.begin(), library_names_.end());
  });
}

bool ZoneCatalog::all_capitalised() const {
  if (const int8_t known = capitals_known_.load(std::memory_order_acquire); known >= 0) return known != 0;
  std::call_once(capitals_, [this] {
    // Most runs ask only this of the zones (their line has no capital): the
    // build's answer for the same file spares reading it.
    if (const PreparedZoneIndex& prepared = prepared_zone_index(); prepared.known && dir_ == system_dir())
      if (index_identity(dir_ / kIndexFile) == prepared.identity) {
        all_capitalised_ = prepared.all_capitalised;
        capitals_known_.store(all_capitalised_ ? 1 : 0, std::memory_order_release);
        return;
      }
    read();
    all_capitalised_ = has_index_ ? index_names_capitalised(index_, index_lines_())
                                  : std::all_of(library_names_.begin(), library_names_.end(),
                                                [](const std::string& n) { return has_ascii_capital(n); });
    capitals_known_.store(all_capitalised_ ? 1 : 0, std::memory_order_release);
  });
  return all_capitalised_;
}

void ZoneCatalog::sort() const {
  load();
  std::call_once(sorted_, [this] {
    // The index lists its zones in order and its links after them, so only
    // the names after the first one out of order need sorting, then one
    // merge.
    const auto in_order = std::is_sorted_until(names_.begin(), names_.end());
    std::sort(in_order, names_.end());
    std::inplace_merge(names_.begin(), in_order, names_.end());
    names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
  });
}

bool ZoneCatalog::contains(std::string_view name) const {
  const std::vector<std::string_view>& all = names();
  return std::binary_search(all.begin(), all.end(), name);
}

std::vector<ZoneLink> ZoneCatalog::links() const {
  load();
  return links_;
}

std::optional<ZoneRules> ZoneCatalog::locate(std::string_view name) { return ZoneRules::locate(name); }

}  // namespace ravix::tz
