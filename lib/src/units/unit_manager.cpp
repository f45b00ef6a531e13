#include "units/unit_manager.h"

namespace ravix::units {

void UnitManager::register_entry(const UnitEntry& entry, const std::vector<std::string>& words) {
  for (const std::string& w : words) detector_.insert(entry.name, w);
  entries_.insert_or_assign(entry.name, entry);
}

void UnitManager::add_words(std::string_view name, const std::vector<std::string>& words) {
  for (const std::string& w : words) detector_.add(name, w);
}

const UnitEntry* UnitManager::entry(std::string_view name) const {
  auto it = entries_.find(std::string(name));
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace ravix::units
