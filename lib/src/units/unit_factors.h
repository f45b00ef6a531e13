#pragma once
// The factor table of the unit catalogue: for each internal unit name, the
// unit it is defined against and the factor to it.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "decimal/decimal.h"
#include "units/unit.h"

namespace ravix::units {

class UnitFactors {
 public:
  using Row = FactorRow;

  UnitFactors() = default;
  // A table over rows compiled into the program, ordered by name and base
  // without repeats: the table works on them as they are and copies them
  // only when it is changed.
  explicit UnitFactors(std::span<const Row> prepared);

  // Adds the row; replaces the factor of an equal name and base.
  void set(std::string_view name, std::string_view base, const Decimal& factor);

  // The factor from `from` to `to`, when `to` is a unit `from` is defined against.
  std::optional<Decimal> factor(std::string_view from, std::string_view to) const;
  // The rows of `name`, ordered by base; empty when the unit is not in the table.
  std::span<const Row> entries(std::string_view name) const;
  // The rows of a unit handle: its record's, when made over this table (no
  // look-up), else looked up by its text; a compound has none.
  std::span<const Row> rows_of(Unit unit) const {
    const UnitRecord* r = unit.record();
    if (!r || r->compound) return {};
    return r->factors == this ? r->rows : entries(r->text);
  }
  // Units (names) in the table.
  size_t size() const { return names_; }
  // fn(name, base, factor) for every row, ordered by name and base.
  template <class Fn>
  void for_each(Fn&& fn) const {
    for (const Row& r : rows()) fn(r.name, r.base, r.factor);
  }

 private:
  // One sorted array whichever way the table was filled: the catalogue is
  // built once and then only read, and loading it needs no insertions.
  std::span<const Row> rows() const { return prepared_.empty() ? std::span<const Row>(owned_) : prepared_; }
  std::string_view keep(std::string_view text);
  std::span<const Row> search(std::string_view name) const;

  // Each name's rows, as positions in rows(), made at the first lookup: a
  // conversion looks its units up several times, and a binary search
  // compares a dozen names each time. Not made for a table that is only
  // loaded (a command that converts nothing), and made again after a
  // change.
  // Open addressing in one block of slots, at most half of them used: made
  // for some five hundred names by the first conversion of every run, so no
  // name gets an allocation of its own.
  struct Index {
    struct Slot {
      std::string_view name;  // empty: free
      uint32_t first = 0, end = 0;
    };
    std::once_flag made;
    bool made_once = false;  // read only by changes, which no lookup runs beside
    // Lookups answered by a search before the index is made: a run of one
    // line looks up a handful of units, far fewer than the index costs.
    static constexpr uint32_t kSearchesFirst = 8;
    std::atomic<uint32_t> searched{0};
    std::vector<Slot> slots;
  };
  const Index& index() const;
  std::unique_ptr<Index> index_ = std::make_unique<Index>();

  std::vector<Row> owned_;
  std::span<const Row> prepared_;
  std::deque<std::string> text_;  // names and bases of owned rows (a deque never moves them)
  size_t names_ = 0;
};

}  // namespace ravix::units
