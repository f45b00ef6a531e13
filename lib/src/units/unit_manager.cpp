#include "units/unit_manager.h"

#include <algorithm>

namespace ravix::units {

void UnitManager::register_entry(UnitEntry entry, const std::vector<std::string>& words,
                                 const std::vector<std::string>& more_words) {
  for (const std::string& w : words) detector_.insert(entry.name, w);
  for (const std::string& w : more_words) detector_.insert(entry.name, w);
  std::string name = entry.name;
  entries_.insert_or_assign(std::move(name), std::move(entry));
  ++generation_;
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
