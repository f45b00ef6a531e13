#include "units/unit_manager.h"

namespace ravix::units {

void UnitManager::register_entry(UnitEntry entry, const std::vector<std::string>& words,
                                 const std::vector<std::string>& more_words) {
  for (const std::string& w : words) detector_.insert(entry.name, w);
  for (const std::string& w : more_words) detector_.insert(entry.name, w);
  std::string name = entry.name;
  entries_.insert_or_assign(std::move(name), std::move(entry));
}

void UnitManager::add_words(std::string_view name, const std::vector<std::string>& words) {
  for (const std::string& w : words) detector_.add(name, w);
}

const UnitEntry* UnitManager::entry(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace ravix::units
