#include "units/unit_manager.h"

#include <algorithm>

namespace ravix::units {

void UnitManager::register_entry(UnitEntry entry, const std::vector<std::string>& words,
                                 const std::vector<std::string>& more_words) {
  for (const std::string& w : words) detector_.insert(entry.name, w);
  for (const std::string& w : more_words) detector_.insert(entry.name, w);
  // The texts may be the caller's temporaries: copied before they are kept.
  set_entry(entry);
}

UnitEntry UnitManager::owned(UnitEntry entry) {
  // An entry set again (the rates of each download) keeps the texts it has,
  // so that the copies do not grow with the number of times.
  if (auto it = entries_.find(entry.name); it != entries_.end()) {
    entry.name = it->second.name;
    entry.format = it->second.format == entry.format ? it->second.format : owned_text_.emplace_back(entry.format);
    return entry;
  }
  entry.name = owned_text_.emplace_back(entry.name);
  entry.format = owned_text_.emplace_back(entry.format);
  return entry;
}

void UnitManager::add_words(std::string_view name, const std::vector<std::string>& words) {
  for (const std::string& w : words) detector_.add(name, w);
}

const UnitEntry* UnitManager::entry(std::string_view name) const {
  if (!entries_.empty()) {
    auto it = entries_.find(name);
    if (it != entries_.end()) return &it->second;
  }
  auto at = std::lower_bound(prepared_.begin(), prepared_.end(), name,
                             [](const UnitEntry& e, std::string_view n) { return e.name < n; });
  return at != prepared_.end() && at->name == name ? &*at : nullptr;
}

}  // namespace ravix::units
