#pragma once
// The names of the operating system's time-zone database, in its listing
// order, without loading the database itself.
//
// Every calculator needs the names (zone words, the machine's zone), but only a
// conversion needs zone rules. The names come from one read of the database's
// own index file; the date library's database, whose first use scans the whole
// zone directory, is consulted only through locate(), when a zone's rules are
// actually needed.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tz/zone_rules.h"

namespace ravix::tz {

// A link line of the index: `name` is another name of the zone `target`.
struct ZoneLink {
  std::string_view target;
  std::string_view name;
};

// Where the zone and the link lines of an index start (zone_catalog.cpp).
struct IndexLines;

class ZoneCatalog {
 public:
  // The index that zic builds the database from: one line per zone ("Z")
  // and per link ("L"), which is all the catalogue needs.
  static constexpr const char* kIndexFile = "tzdata.zi";
  // The directory the date library reads its zones from.
  static const std::filesystem::path& system_dir();
  // The catalogue of system_dir(), read on first use: the database is the
  // same for every calculator of the process.
  static const ZoneCatalog& system();

  explicit ZoneCatalog(std::filesystem::path dir);
  ~ZoneCatalog();
  // The names point into the catalogue's own copy of the index.
  ZoneCatalog(const ZoneCatalog&) = delete;
  ZoneCatalog& operator=(const ZoneCatalog&) = delete;

  // Zones and links, sorted by name like the library's own listing.
  const std::vector<std::string_view>& names() const {
    sort();
    return names_;
  }
  bool contains(std::string_view name) const;
  // The links of the index, in its order; empty without an index file (the
  // library's listing does not say which names are links).
  std::vector<ZoneLink> links() const;
  // True when every name holds an ASCII capital: text without one can then
  // hold no zone name.
  // The system catalogue answers without reading the index when it is the
  // file the build read (tz/prepared_zone_index.h).
  bool all_capitalised() const;
  // Whether the directory has an index file (read on first asking).
  bool has_index() const {
    read();
    return has_index_;
  }
  const std::filesystem::path& dir() const { return dir_; }

  // The zone's rules from the date library; nothing for a name it does not
  // know (or when it has no database at all).
  static std::optional<ZoneRules> locate(std::string_view name);

 private:
  // Most lines name no zone, so the index is read when it is first asked
  // about, not when the calculator is built; the names are collected only
  // when they are listed or looked up (the capitals check needs none of
  // them), and sorted only for a look-up.
  void read() const;
  void load() const;
  void sort() const;
  const IndexLines& index_lines_() const;  // after read(), with an index

  std::filesystem::path dir_;
  mutable std::once_flag read_, loaded_, capitals_, sorted_;
  mutable bool has_index_ = false;
  // The index's bytes, read without first clearing a buffer of its size.
  mutable std::unique_ptr<char[]> index_bytes_;
  mutable std::string_view index_;
  mutable std::vector<std::string> library_names_;
  mutable std::vector<std::string_view> names_;
  mutable std::vector<ZoneLink> links_;  // read with the names
  mutable std::once_flag lines_found_;
  mutable std::unique_ptr<IndexLines> lines_;
  mutable bool all_capitalised_ = true;
  // all_capitalised_ once it is known, -1 before: every line without a
  // capital asks, and reading this costs less than passing the once-flags.
  mutable std::atomic<int8_t> capitals_known_{-1};
};

bool has_ascii_capital(std::string_view text);

// The zone and link names of a zic input file ("Z name …", "L target name"),
// in file order, pointing into the text.
std::vector<std::string_view> names_in_index(std::string_view index_text);

// The link lines of a zic input file, in file order, pointing into the text.
std::vector<ZoneLink> links_in_index(std::string_view index_text);

}  // namespace ravix::tz
