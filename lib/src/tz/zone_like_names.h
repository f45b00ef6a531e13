#pragma once
// Text written like a zone name that the database does not have
// ("Europe/Berln", "America/Springfield"): an area of the database, a slash
// and a name. Found so that a misspelt zone is an error that names it, not a
// label the line ignores while it answers in the machine's zone.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "tz/zone_catalog.h"

namespace ravix::tz {

struct ZoneLikeName {
  size_t start = 0, len = 0;  // the bytes of the line
  std::string name;           // without the spaces around its slashes
};

// The first parts of the catalogue's names that have a slash ("Europe",
// "America", "US" …).
std::unordered_set<std::string> zone_areas(const ZoneCatalog& zones);

// The names in `text` that start with one of `areas` and a slash and that
// the catalogue does not hold, left to right.
std::vector<ZoneLikeName> unknown_zone_names(std::string_view text, const std::unordered_set<std::string>& areas,
                                             const ZoneCatalog& zones);

}  // namespace ravix::tz
