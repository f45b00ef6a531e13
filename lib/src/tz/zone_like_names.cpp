#include "tz/zone_like_names.h"

namespace ravix::tz {

namespace {

bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool name_char(char c) { return letter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-'; }

size_t skip_blanks(std::string_view text, size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

}  // namespace

std::unordered_set<std::string> zone_areas(const ZoneCatalog& zones) {
  std::unordered_set<std::string> areas;
  // The names are sorted, so an area's names follow one another: a name
  // whose area is the one before adds nothing.
  std::string_view last;
  for (std::string_view name : zones.names()) {
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos) continue;
    const std::string_view area = name.substr(0, slash);
    if (area != last) areas.emplace(area);
    last = area;
  }
  return areas;
}

std::vector<ZoneLikeName> unknown_zone_names(std::string_view text, const std::unordered_set<std::string>& areas,
                                             const ZoneCatalog& zones) {
  std::vector<ZoneLikeName> found;
  size_t at = 0;
  while (at < text.size()) {
    // An area starts a word with its capital.
    if (!(text[at] >= 'A' && text[at] <= 'Z') || (at > 0 && (name_char(text[at - 1]) || text[at - 1] == '/'))) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && letter(text[end])) ++end;
    std::string name(text.substr(at, end - at));
    const bool area = areas.count(name) > 0;
    // The parts after each slash, with or without blanks around it.
    size_t last = end;
    for (size_t p = skip_blanks(text, end); area && p < text.size() && text[p] == '/';) {
      // Every part of a zone name starts with a letter: "Europe / 5" is a
      // division.
      size_t part = skip_blanks(text, p + 1), part_end = part;
      if (part == text.size() || !letter(text[part])) break;
      while (part_end < text.size() && name_char(text[part_end])) ++part_end;
      (name += '/') += text.substr(part, part_end - part);
      last = part_end;
      p = skip_blanks(text, part_end);
    }
    if (last > end && !zones.contains(name)) found.push_back({at, last - at, std::move(name)});
    at = last > end ? last : end;
  }
  return found;
}

}  // namespace ravix::tz
