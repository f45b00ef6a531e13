/*
 * Keeps unit entries in two layers: a map of entries set while running, whose texts are copied
 * into a deque the manager owns, and a name-ordered span of prepared entries whose texts are
 * offsets into one shared text. Lookups try the map first and fall back to a binary search of the
 * span. A prepared entry asked for by pointer is unpacked once, under a lock, and kept by its
 * position.
 */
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
    // Formats are compared by content: an unchanged format keeps its stored copy, a changed one
    // gets a new copy, and the old copy stays in the deque.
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
  // With only a prepared catalogue the map is empty, and this skips hashing the name.
  if (!entries_.empty()) {
    auto it = entries_.find(name);
    if (it != entries_.end()) return &it->second;
  }
  const PreparedEntry* p = find_prepared(name);
  if (!p) return nullptr;
  const size_t i = static_cast<size_t>(p - prepared_.data());
  std::lock_guard<std::mutex> lock(made_->lock);
  // After use_prepared_entries clears of_prepared, the sizes differ and every slot starts null
  // again; entries already made stay in the deque.
  if (made_->of_prepared.size() != prepared_.size()) made_->of_prepared.assign(prepared_.size(), nullptr);
  const UnitEntry*& made = made_->of_prepared[i];
  // emplace_back on a deque leaves earlier elements in place, so pointers returned before stay
  // valid.
  if (!made) made = &made_->entries.emplace_back(unpack(*p));
  return made;
}

bool UnitManager::is_currency(std::string_view name) const {
  if (!entries_.empty()) {
    auto it = entries_.find(name);
    if (it != entries_.end()) return it->second.currency;
  }
  const PreparedEntry* p = find_prepared(name);
  return p && p->currency;
}

const PreparedEntry* UnitManager::find_prepared(std::string_view name) const {
  auto at = std::lower_bound(prepared_.begin(), prepared_.end(), name,
                             [&](const PreparedEntry& e, std::string_view n) { return text_at(e.name_at, e.name_size) < n; });
  return at != prepared_.end() && text_at(at->name_at, at->name_size) == name ? &*at : nullptr;
}

}  // namespace ravix::units
