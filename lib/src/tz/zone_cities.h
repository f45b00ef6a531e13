#pragma once
// City names taken from the zone database itself: the last part of a zone's
// name, the underscore read as a space ("Tokyo", "New York", "Los Angeles").
//
// There is no list of cities of our own; a name serves as a word only when
// it is the last part of one zone alone (links to the same zone count as that
// zone), when it reads like a place (a capital, then lower-case letters; no
// digits: "GMT+5" of Etc/GMT+5 means the opposite of what people write), and
// when it is neither an ordinary English word nor a word the calculator
// already knows (Brazil/Acre's "Acre" stays the unit).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tz/zone_catalog.h"

namespace ravix::tz {

struct ZoneCity {
  std::string word;       // "New York"
  std::string_view zone;  // "America/New_York", a name of the catalogue
};

// The cities of the catalogue in its listing order. `taken` says whether a
// word already means something else to the calculator.
std::vector<ZoneCity> zone_cities(const ZoneCatalog& zones, const std::function<bool(std::string_view)>& taken);

}  // namespace ravix::tz
