#include "tz/prepared_zone_index.h"

#include <sys/stat.h>

#include "tz/zone_catalog.h"

namespace ravix::tz {

std::optional<IndexIdentity> index_identity(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return IndexIdentity{static_cast<uint64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
                       static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

std::string prepared_zone_index_source(const std::filesystem::path& dir) {
  const std::filesystem::path index = dir / ZoneCatalog::kIndexFile;
  // Stat'ed before and after the read: a file that changed meanwhile is
  // not described.
  const std::optional<IndexIdentity> before = index_identity(index);
  bool known = false, capitalised = false;
  if (before) {
    const ZoneCatalog catalog(dir);
    capitalised = catalog.all_capitalised();
    known = catalog.has_index() && index_identity(index) == before;
  }
  std::string out =
      "// Generated at build time from the system's zone index; do not edit.\n"
      "#include \"tz/prepared_zone_index.h\"\n\n"
      "namespace ravix::tz {\n\n"
      "const PreparedZoneIndex& prepared_zone_index() {\n"
      "  static constexpr PreparedZoneIndex prepared{";
  if (known)
    out += "true, {" + std::to_string(before->size) + "u, " + std::to_string(before->mtime_sec) + ", " +
           std::to_string(before->mtime_nsec) + "}, " + (capitalised ? "true" : "false");
  out +=
      "};\n"
      "  return prepared;\n}\n\n}  // namespace ravix::tz\n";
  return out;
}

}  // namespace ravix::tz
