#pragma once
// The registry of unit and currency words: word -> internal unit name, and
// internal unit name -> display format and extraction priority.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/extraction_priority.h"
#include "text/phrase_detector.h"
#include "text/string_map.h"
#include "units/unit.h"

namespace ravix::units {

// The texts are views: of the program's own tables for the prepared
// catalogue's entries (which a calculator then takes over without a copy),
// of the manager's copies for those registered while it runs.
struct UnitEntry {
  std::string_view name;
  std::string_view format;
  // How its words rank against other findings (model/extraction_priority.h).
  model::Priority priority = model::priority::kUnit;
  // Money: shown as an amount, converted at the rates of the day.
  bool currency = false;
};

// An entry of a catalogue prepared at build time: its texts as offsets into
// one text. A table of views needs each of its pointers relocated when the
// program is loaded, which writes (and so copies) every page of it at every
// start; offsets leave it in read-only pages that are read only where a
// lookup lands.
struct PreparedEntry {
  uint32_t name_at, format_at;
  uint16_t name_size, format_size;
  model::Priority priority;
  bool currency;
};

class UnitManager {
 public:
  UnitManager() : detector_(true) {}

  // Words entered unchanged, `words` before `more_words`; the first
  // registration of a word wins, and the entry replaces an older one of the
  // same name. Two lists so that a unit's locale and built-in words need not
  // be joined into a copy first.
  void register_entry(UnitEntry entry, const std::vector<std::string>& words,
                      const std::vector<std::string>& more_words = {});
  // Words normalised before they are entered (aliases of an existing unit).
  void add_words(std::string_view name, const std::vector<std::string>& words);

  // Room for this many units and words, so that building a catalogue of
  // known size does not rehash as it grows.
  void reserve(size_t entries, size_t words) {
    entries_.reserve(entries);
    detector_.reserve(words);
  }

  const UnitEntry* entry(std::string_view name) const;
  // The entry of a unit handle: its record's, when made over this manager
  // (no look-up), else looked up by its text; a compound has none.
  const UnitEntry* entry_of(Unit unit) const {
    const UnitRecord* r = unit.record();
    if (!r || r->compound) return nullptr;
    return r->manager == this ? r->entry : entry(r->text);
  }
  // Counts changes to the entries, so that records made before a change
  // can be brought up to date (unit_table.h).
  uint64_t generation() const { return generation_; }
  bool is_currency(std::string_view name) const;
  // Adds or replaces the entry without words; the words follow with
  // insert_word (how a prepared catalogue is loaded).
  void set_entry(UnitEntry entry) {
    entry = owned(entry);
    entries_.insert_or_assign(std::string(entry.name), entry);
    ++generation_;
  }
  // All the words at once, as a table prepared at build time; only into a
  // manager without words.
  void use_word_table(text::PhraseTable table) { detector_.use_table(std::move(table)); }
  // Phrases of `words` words may start with the word of this PhraseTable::hash().
  void note_word_window(uint64_t first_word_hash, size_t words) { detector_.note_window_of(first_word_hash, words); }
  void reserve_word_windows(size_t windows) { detector_.reserve_windows(windows); }
  void note_longest_word(size_t words) { detector_.note_longest(words); }
  // The entries of a prepared catalogue, ordered by name, with the text
  // their offsets point into (which outlives the manager), all at once: one
  // array instead of a map node per unit (inserting some five hundred
  // nodes was most of what loading the catalogue cost). Entries set later
  // go to the map and take precedence over these.
  void use_prepared_entries(std::span<const PreparedEntry> sorted, std::string_view text) {
    prepared_ = sorted;
    prepared_text_ = text;
    made_->of_prepared.clear();  // entries made of the old ones stay where they are
    ++generation_;
  }
  // fn(entry) for every entry; a prepared one is made for the call.
  template <class Fn>
  void for_each_entry(Fn&& fn) const {
    for (const PreparedEntry& p : prepared_) {
      const UnitEntry e = unpack(p);
      if (!entries_.contains(e.name)) fn(e);
    }
    for (const auto& [name, entry] : entries_) fn(entry);
  }
  const text::PhraseDetector& detector() const { return detector_; }
  size_t entry_count() const {
    size_t n = entries_.size();
    for (const PreparedEntry& p : prepared_) n += entries_.contains(unpack(p).name) ? 0 : 1;
    return n;
  }

 private:
  text::PhraseDetector detector_;
  // The entry with its texts copied into owned_text_.
  UnitEntry owned(UnitEntry entry);

  // Offsets the build wrote, inside the text: no bounds to check.
  std::string_view text_at(uint32_t at, uint16_t size) const { return std::string_view(prepared_text_.data() + at, size); }
  UnitEntry unpack(const PreparedEntry& p) const {
    return UnitEntry{text_at(p.name_at, p.name_size), text_at(p.format_at, p.format_size), p.priority, p.currency};
  }
  const PreparedEntry* find_prepared(std::string_view name) const;

  text::StringMap<UnitEntry> entries_;
  std::span<const PreparedEntry> prepared_;  // ordered by name, in the program's tables
  std::string_view prepared_text_;
  // A prepared entry asked for by pointer is made once, then stays where
  // it is for the manager's life; most runs ask for a handful.
  struct Made {
    std::mutex lock;
    std::deque<UnitEntry> entries;
    std::vector<const UnitEntry*> of_prepared;  // by position in prepared_; null: not made
  };
  std::unique_ptr<Made> made_ = std::make_unique<Made>();
  std::deque<std::string> owned_text_;   // the texts of entries_ (a deque never moves them)
  uint64_t generation_ = 1;
};

}  // namespace ravix::units
