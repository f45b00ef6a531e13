#pragma once
// The registry of unit and currency words: word -> internal unit name, and
// internal unit name -> display format and extraction priority.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/phrase_detector.h"

namespace ravix::units {

struct UnitEntry {
  std::string name;
  std::string format;
  int64_t priority = 10;
};

class UnitManager {
 public:
  UnitManager() : detector_(true) {}

  // Words entered unchanged, first registration of a word wins; the entry
  // replaces an older one of the same name.
  void register_entry(const UnitEntry& entry, const std::vector<std::string>& words);
  // Words normalised before they are entered (aliases of an existing unit).
  void add_words(std::string_view name, const std::vector<std::string>& words);

  const UnitEntry* entry(std::string_view name) const;
  const text::PhraseDetector& detector() const { return detector_; }
  size_t entry_count() const { return entries_.size(); }

 private:
  text::PhraseDetector detector_;
  std::unordered_map<std::string, UnitEntry> entries_;
};

}  // namespace ravix::units
