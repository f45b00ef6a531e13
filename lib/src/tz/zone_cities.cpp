#include "tz/zone_cities.h"

#include <algorithm>
#include <unordered_map>

namespace ravix::tz {

namespace {

// Last parts of zone names that are first of all ordinary English words
// (compass points, "Central" of US/Central, islands named after feasts and
// things): read as a zone, "East" or "Christmas" would take a line by
// surprise.
constexpr std::string_view kOrdinaryWords[] = {
    "Atlantic", "Canary",  "Center",   "Central",  "Christmas", "Continental", "East",   "Easter",
    "Eastern",  "General", "Jersey",   "Midway",   "Mountain",  "North",       "Oral",   "Pacific",
    "Palmer",   "Resolute", "Reunion", "South",    "Troll",     "Universal",   "Virgin", "Wake",
    "West",
};

bool ordinary_word(std::string_view word) {
  return std::find(std::begin(kOrdinaryWords), std::end(kOrdinaryWords), word) != std::end(kOrdinaryWords);
}

// A capital, then letters, underscores, hyphens and apostrophes with at least
// one lower-case letter: "Tokyo", "Port-au-Prince", "DumontDUrville"; not
// "ACT", "GMT+5".
bool reads_like_a_place(std::string_view part) {
  if (part.empty() || part[0] < 'A' || part[0] > 'Z') return false;
  bool lower = false;
  for (char c : part) {
    if (c >= 'a' && c <= 'z') {
      lower = true;
      continue;
    }
    if (!(c >= 'A' && c <= 'Z') && c != '_' && c != '-' && c != '\'') return false;
  }
  return lower;
}

struct Candidate {
  std::string_view zone;       // the first name with this last part
  std::string_view canonical;  // the zone it resolves to
  bool unique = true;
};

}  // namespace

std::vector<ZoneCity> zone_cities(const ZoneCatalog& zones, const std::function<bool(std::string_view)>& taken) {
  const std::vector<ZoneLink> links = zones.links();
  std::unordered_map<std::string_view, std::string_view> target_of;
  target_of.reserve(links.size());
  for (const ZoneLink& link : links) target_of.emplace(link.name, link.target);
  auto canonical = [&](std::string_view name) {
    // Links point at zones, but a chain (or a loop) in a damaged index must
    // not hang the build of the words.
    for (int step = 0; step < 8; ++step) {
      auto it = target_of.find(name);
      if (it == target_of.end()) break;
      name = it->second;
    }
    return name;
  };

  std::vector<std::string_view> order;
  std::unordered_map<std::string_view, Candidate> by_part;
  by_part.reserve(zones.names().size());
  for (std::string_view name : zones.names()) {
    const size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) continue;
    const std::string_view part = name.substr(slash + 1);
    if (!reads_like_a_place(part)) continue;
    const std::string_view zone = canonical(name);
    auto [it, fresh] = by_part.try_emplace(part, Candidate{name, zone});
    if (fresh) {
      order.push_back(part);
    } else if (it->second.canonical != zone) {
      it->second.unique = false;
    } else if (name == zone) {
      // The zone itself rather than one of its links.
      it->second.zone = name;
    }
  }

  std::vector<ZoneCity> cities;
  for (std::string_view part : order) {
    const Candidate& c = by_part.at(part);
    if (!c.unique || ordinary_word(part)) continue;
    std::string word(part);
    std::replace(word.begin(), word.end(), '_', ' ');
    // A word that is a whole zone name too ("Singapore") stays that name's:
    // the zone words are registered first.
    if (taken(word)) continue;
    cities.push_back({std::move(word), c.zone});
  }
  return cities;
}

}  // namespace ravix::tz
