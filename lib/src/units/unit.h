#pragma once
// A unit as a value carries it: a handle to the unit's record in the unit
// table open on this thread (unit_table.h), not its text.
//
// A line asks about its units many times over: the extractor for a word's
// priority, the converters for factors, the arithmetic whether a unit is
// a percentage, the formatter and the result for its display format and
// whether it is money. Looked up by text, each question hashed and
// compared the name again. The record answers them all: it is made once per
// text, the first time a unit of that text is made, and the handle is one
// pointer, so a value stays plain bytes.
//
// The text stays available (text()) where answers print it or units are
// combined: a catalogue unit's internal name, a compound's canonical text
// (compound_unit.h).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "decimal/decimal.h"

namespace ravix::units {

struct UnitEntry;
struct ResolvedUnit;
class UnitManager;
class UnitFactors;
class UnitSystem;

// One row of the factor table: `name` equals `factor` of `base`.
struct FactorRow {
  std::string_view name, base;
  Decimal factor;
};

// What a table knows of one unit text, made when the text is first used.
struct UnitRecord {
  std::string_view text;  // held by the table that made the record
  // The catalogue's entry (format, priority, money) and rows (the units it
  // is defined against), as `manager` and `factors` had them; null and
  // empty for a compound or a text no catalogue knows.
  const UnitEntry* entry = nullptr;
  std::span<const FactorRow> rows;
  const UnitManager* manager = nullptr;
  const UnitFactors* factors = nullptr;
  // Its dimension and factor as `system` resolved them; null for a unit it
  // does not resolve without the day's rates (money) or at all.
  const ResolvedUnit* resolved = nullptr;
  const UnitSystem* system = nullptr;
  bool compound = false;  // a compound's canonical text ("km*hr^-1", "m^2")
  bool percent = false;
  // What arithmetic makes of it depends on the catalogue alone: every term
  // a catalogue unit, none money (whose factors are the day's rates). Only
  // such units' products are remembered (unit_table.h).
  bool steady = false;
};

class Unit {
 public:
  Unit() = default;  // no unit
  // The unit of `text` in the table open on this thread; without one, in a
  // table of the process (a stage or converter used by itself). The empty
  // text is no unit.
  Unit(std::string_view text);
  Unit(const std::string& text) : Unit(std::string_view(text)) {}
  Unit(const char* text) : Unit(std::string_view(text)) {}
  explicit Unit(const UnitRecord* record) : record_(record) {}

  bool empty() const { return record_ == nullptr; }
  std::string_view text() const { return record_ ? record_->text : std::string_view(); }
  // Null for no unit.
  const UnitRecord* record() const { return record_; }
  bool is_compound() const { return record_ && record_->compound; }
  bool is_percent() const { return record_ && record_->percent; }

  // The same record, or units of equal text made by different tables.
  friend bool operator==(Unit a, Unit b) {
    return a.record_ == b.record_ || (a.record_ && b.record_ && a.record_->text == b.record_->text);
  }
  friend bool operator==(Unit a, std::string_view b) { return a.text() == b; }
  friend bool operator==(Unit a, const char* b) { return a.text() == b; }
  friend bool operator==(Unit a, const std::string& b) { return a.text() == b; }

 private:
  const UnitRecord* record_ = nullptr;
};

}  // namespace ravix::units
