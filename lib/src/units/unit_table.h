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
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "decimal/decimal.h"
#include "text/string_map.h"
#include "units/unit.h"
#include "units/unit_system.h"

namespace ravix::units {

class MadeUnits;

// The records of the units a calculator's catalogue knows (an entry or a
// row of the factor table). Safe to share between threads.
class UnitTable {
 public:
  // With `system`, records carry what it resolves each unit to as well.
  UnitTable(const UnitManager* manager, const UnitFactors* factors, const UnitSystem* system = nullptr);
  UnitTable(const UnitTable&) = delete;
  UnitTable& operator=(const UnitTable&) = delete;

  // The record of `text`, made at its first use; null when the catalogue
  // does not know the text.
  const UnitRecord* known(std::string_view text) const;
  // Of the catalogue's entries (UnitManager::generation); 0 without one.
  uint64_t generation() const;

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
  const UnitSystem* system_;
  // Never the same for two tables, however they are placed: it keys the
  // records each thread remembers.
  const uint64_t serial_;
  mutable std::mutex mutex_;
  mutable std::atomic<uint64_t> generation_{0};  // of the manager's entries, as the records have them
  // Nodes never move, so records and the text they view stay where they are.
  mutable text::StringMap<UnitRecord> records_;
  mutable std::deque<ResolvedUnit> resolved_;  // a deque never moves them
};

// The unit of a product or quotient of units, the factor the product of
// the numbers is multiplied by to be in it, and the unit it is shown in
// when that is another (unit_arithmetic.h).
struct UnitProduct {
  Unit unit;
  Decimal multiplier = Decimal::from_int(1);
  Unit shown;
};

// The records of unit texts no catalogue knows, for one session (or, with
// none open, for the process: units made by a stage or converter used by
// itself, and the constants a calculator is assembled with), and what the
// session worked out about its units: a line that computes km/h computes
// it again on the next line, and working out a product's unit and its
// display (parsing, merging, naming the result) costs far more than the
// numbers.
class MadeUnits {
 public:
  MadeUnits() = default;
  MadeUnits(const MadeUnits&) = delete;
  MadeUnits& operator=(const MadeUnits&) = delete;

  // The record of `text`, made at its first use; null for the empty text.
  // With `known`, a compound whose terms it all knows, none money, is steady.
  const UnitRecord* record(std::string_view text, const UnitTable* known = nullptr);

  // The session's, while it computes a line on this thread; null otherwise.
  static MadeUnits* open();

  // Products remembered, for steady units only; null when not known yet.
  const UnitProduct* product(const UnitRecord* a, const UnitRecord* b, bool divide) const;
  void remember_product(const UnitRecord* a, const UnitRecord* b, bool divide, const UnitProduct& p);
  // Displays of compounds remembered; null when not known yet.
  const std::string* display(const UnitRecord* unit) const;
  void remember_display(const UnitRecord* unit, std::string text);

  size_t size() const { return records_.size(); }
  // Forgets what it worked out when the catalogue's entries changed since
  // (a unit's format or money mark may have).
  void note_generation(uint64_t generation) {
    if (generation == generation_) return;
    generation_ = generation;
    worked_out_.reset();
  }
  // Frees each record for which `held(record)` is false; the handles of the
  // others stay valid. What was remembered about units goes too.
  template <class Held>
  void keep_only(Held&& held) {
    worked_out_.reset();
    std::erase_if(records_, [&](const auto& kv) { return !held(&kv.second); });
  }

 private:
  struct ProductKey {
    const UnitRecord* a;
    const UnitRecord* b;
    bool divide;
    bool operator==(const ProductKey&) const = default;
  };
  struct ProductHash {
    size_t operator()(const ProductKey& k) const noexcept {
      return std::hash<const void*>{}(k.a) * 31 ^ std::hash<const void*>{}(k.b) ^ (k.divide ? 1 : 0);
    }
  };
  // So many remembered that the session starts over: a session of ever new
  // products stays bounded even while its records are all held.
  static constexpr size_t kMaxRemembered = 4096;

  text::StringMap<UnitRecord> records_;
  uint64_t generation_ = 0;
  // Made at the first product or display remembered: most sessions (one
  // request of a few lines) remember none.
  struct WorkedOut {
    std::unordered_map<ProductKey, UnitProduct, ProductHash> products;
    std::unordered_map<const UnitRecord*, std::string> displays;
  };
  std::unique_ptr<WorkedOut> worked_out_;
};

}  // namespace ravix::units
