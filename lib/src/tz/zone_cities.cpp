#include "tz/zone_cities.h"

#include <algorithm>
#include <functional>
#include <utility>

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

// Names to values, for the few hundred names of one build of the words: one
// block of slots sized at the start, so no entry is allocated of its own and
// an entry stays where it is.
template <class V>
class NameTable {
 public:
  explicit NameTable(size_t entries) {
    size_t n = 16;
    while (n < entries * 2) n *= 2;
    slots_.resize(n);
  }
  // The entry of `key` and whether it is new; at most `entries` keys.
  std::pair<V*, bool> try_emplace(std::string_view key, const V& value) {
    Slot& s = slot(key);
    if (s.used) return {&s.value, false};
    s = Slot{key, value, true};
    return {&s.value, true};
  }
  const V* find(std::string_view key) const {
    const Slot& s = const_cast<NameTable*>(this)->slot(key);
    return s.used ? &s.value : nullptr;
  }

 private:
  struct Slot {
    std::string_view key;
    V value{};
    bool used = false;
  };
  Slot& slot(std::string_view key) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = std::hash<std::string_view>{}(key) & mask;; i = (i + 1) & mask)
      if (!slots_[i].used || slots_[i].key == key) return slots_[i];
  }
  std::vector<Slot> slots_;
};

}  // namespace

std::vector<ZoneCity> zone_cities(const ZoneCatalog& zones, const std::function<bool(std::string_view)>& taken) {
  const std::vector<ZoneLink> links = zones.links();
  NameTable<std::string_view> target_of(links.size());
  // A name linked twice keeps its first target.
  for (const ZoneLink& link : links) target_of.try_emplace(link.name, link.target);
  auto canonical = [&](std::string_view name) {
    // Links point at zones, but a chain (or a loop) in a damaged index must
    // not hang the build of the words.
    for (int step = 0; step < 8; ++step) {
      const std::string_view* target = target_of.find(name);
      if (!target) break;
      name = *target;
    }
    return name;
  };

  const std::vector<std::string_view>& names = zones.names();
  std::vector<std::pair<std::string_view, const Candidate*>> order;
  order.reserve(names.size());
  NameTable<Candidate> by_part(names.size());
  for (std::string_view name : names) {
    const size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) continue;
    const std::string_view part = name.substr(slash + 1);
    if (!reads_like_a_place(part)) continue;
    const std::string_view zone = canonical(name);
    auto [candidate, fresh] = by_part.try_emplace(part, Candidate{name, zone});
    if (fresh) {
      order.emplace_back(part, candidate);
    } else if (candidate->canonical != zone) {
      candidate->unique = false;
    } else if (name == zone) {
      // The zone itself rather than one of its links.
      candidate->zone = name;
    }
  }

  std::vector<ZoneCity> cities;
  cities.reserve(order.size());
  for (const auto& [part, candidate] : order) {
    const Candidate& c = *candidate;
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
