#pragma once
// The records behind unit handles (unit.h).
//
// A record is made the first time a unit of its text is made, with what the
// calculator's catalogue says of that text, and values then copy the handle
// and never look the text up again. The units of the catalogue are a
// bounded set, and their records are the calculator's (UnitTable), shared
// by its sessions. The texts lines bring are not: a product a line computes
// (km·h⁻¹, kg·m²/s², any other) gets a record of the session's
// (MadeUnits), which the session frees once no variable holds it, as it
// does with the unknown words of its lines (model/line_names.h).

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "text/string_map.h"
#include "units/unit.h"

namespace ravix::units {

class MadeUnits;

// The records of the units a calculator's catalogue knows (an entry or a
// row of the factor table). Safe to share between threads.
class UnitTable {
 public:
  UnitTable(const UnitManager* manager, const UnitFactors* factors);
  UnitTable(const UnitTable&) = delete;
  UnitTable& operator=(const UnitTable&) = delete;

  // The record of `text`, made at its first use; null when the catalogue
  // does not know the text.
  const UnitRecord* known(std::string_view text) const;

  // Makes `table` and `made` the ones Unit(text) uses on this thread while
  // it lives (scopes nest: the previous ones are back afterwards).
  class Open {
   public:
    Open(const UnitTable& table, MadeUnits& made);
    ~Open();
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;

   private:
    const UnitTable* previous_table_;
    MadeUnits* previous_made_;
  };

 private:
  bool fill(UnitRecord& r) const;

  const UnitManager* manager_;
  const UnitFactors* factors_;
  // Never the same for two tables, however they are placed: it keys the
  // records each thread remembers.
  const uint64_t serial_;
  mutable std::mutex mutex_;
  mutable std::atomic<uint64_t> generation_{0};  // of the manager's entries, as the records have them
  // Nodes never move, so records and the text they view stay where they are.
  mutable text::StringMap<UnitRecord> records_;
};

// The records of unit texts no catalogue knows, for one session (or, with
// none open, for the process: units made by a stage or converter used by
// itself, and the constants a calculator is assembled with).
class MadeUnits {
 public:
  MadeUnits() = default;
  MadeUnits(const MadeUnits&) = delete;
  MadeUnits& operator=(const MadeUnits&) = delete;

  // The record of `text`, made at its first use; null for the empty text.
  const UnitRecord* record(std::string_view text);

  size_t size() const { return records_.size(); }
  // Frees each record for which `held(record)` is false; the handles of the
  // others stay valid.
  template <class Held>
  void keep_only(Held&& held) {
    std::erase_if(records_, [&](const auto& kv) { return !held(&kv.second); });
  }

 private:
  text::StringMap<UnitRecord> records_;
};

}  // namespace ravix::units
