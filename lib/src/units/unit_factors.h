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

// A row of a factor table prepared at build time: its texts as offsets into
// one text, for the reason a prepared unit entry has them (unit_manager.h).
struct PreparedFactorRow {
  uint32_t name_at, base_at;
  uint16_t name_size, base_size;
  Decimal factor;
};

class UnitFactors {
 public:
  using Row = FactorRow;

  UnitFactors() = default;
  // A table of these rows, ordered by name and base without repeats (their
  // texts outlive the table).
  explicit UnitFactors(std::span<const Row> rows);
  // A table over rows compiled into the program, ordered by name and base
  // without repeats, and the text their offsets point into: the table works
  // on them as they are, makes a name's rows of views the first time they
  // are asked for, and copies them all only when it is changed.
  UnitFactors(std::span<const PreparedFactorRow> prepared, std::string_view text);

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
    for (const PreparedFactorRow& p : prepared_) {
      const Row r = unpack(p);
      fn(r.name, r.base, r.factor);
    }
    if (prepared_.empty())
      for (const Row& r : owned_) fn(r.name, r.base, r.factor);
  }

 private:
  // One sorted array whichever way the table was filled (the prepared rows,
  // or the table's own once it is changed): the catalogue is built once and
  // then only read, and loading it needs no insertions.
  size_t row_count() const { return prepared_.empty() ? owned_.size() : prepared_.size(); }
  // Offsets the build wrote, inside the text: no bounds to check.
  std::string_view text_at(uint32_t at, uint16_t size) const { return std::string_view(prepared_text_.data() + at, size); }
  std::string_view name_of(size_t i) const {
    return prepared_.empty() ? owned_[i].name : text_at(prepared_[i].name_at, prepared_[i].name_size);
  }
  // Inline: asked of every row when the index is made.
  bool same_name(size_t a, size_t b) const {
    // A name's rows mostly share its text (one place in the prepared text).
    if (!prepared_.empty()) {
      const PreparedFactorRow &x = prepared_[a], &y = prepared_[b];
      return x.name_size == y.name_size && (x.name_at == y.name_at || name_of(a) == name_of(b));
    }
    const Row &x = owned_[a], &y = owned_[b];
    return x.name.size() == y.name.size() && (x.name.data() == y.name.data() || x.name == y.name);
  }
  Row unpack(const PreparedFactorRow& p) const {
    return Row{text_at(p.name_at, p.name_size), text_at(p.base_at, p.base_size), p.factor};
  }
  // Rows first to end (one name's) as rows of views.
  std::span<const Row> rows(size_t first, size_t end) const;
  std::string_view keep(std::string_view text);
  // The positions of the rows of `name`.
  std::pair<size_t, size_t> search(std::string_view name) const;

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
  std::span<const PreparedFactorRow> prepared_;
  std::string_view prepared_text_;
  // The prepared rows of a name asked for, made once and kept where they are
  // for the table's life (a record keeps them); most runs ask for a handful.
  struct Made {
    std::mutex lock;
    std::vector<const Row*> of_first;  // by the position of a name's first row; null: not made
    std::deque<std::vector<Row>> rows;
  };
  std::unique_ptr<Made> made_ = std::make_unique<Made>();
  std::deque<std::string> text_;  // names and bases of owned rows (a deque never moves them)
  size_t names_ = 0;
};

}  // namespace ravix::units
