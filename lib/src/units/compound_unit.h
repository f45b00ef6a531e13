#pragma once
// A unit as a product of catalogue units with integer exponents: km·h⁻¹,
// m², kW·h, N·m, USD·kg⁻¹. This type is pure algebra over internal unit
// names; what the names measure and their factors are UnitSystem's.
//
// A value keeps its unit as a handle (unit.h), so that values stay plain
// bytes; the handle's record holds the unit's text. A compound unit's text
// is its canonical text: terms
// joined by "*", each the internal name with "^" and its exponent unless
// the exponent is 1 ("km*hr^-1", "m^2", "newton*m"). A single unit to the
// first power is just its internal name, so every unit of the catalogue is
// already its own canonical text. Internal names never contain "*" or "^".
//
// Terms keep the order in which the user wrote them (km before h in km/h),
// which is the order they are shown in; equality ignores the order.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravix::units {

class CompoundUnit {
 public:
  struct Term {
    std::string name;  // internal unit name
    int exponent;      // never 0
    bool operator==(const Term&) const = default;
  };

  // No unit: a plain number.
  CompoundUnit() = default;
  // The largest power of a term, up or down (m²⁴, s⁻²⁴): beyond it no unit
  // anyone means, so a result past it is an error, never a unit written in
  // pieces; the canonical text holds nothing past it.
  static constexpr int kMaxExponent = 24;

  // One unit to the first power.
  explicit CompoundUnit(std::string_view name) { terms_.push_back(Term{std::string(name), 1}); }
  // From the canonical text; nothing when the text is not of that form
  // (an empty name, an exponent that is not a non-zero integer).
  static std::optional<CompoundUnit> parse(std::string_view canonical);
  // Whether a unit name is a compound's canonical text rather than one
  // catalogue unit (cheap: callers test this on every quantity).
  static bool is_compound_text(std::string_view text) {
    for (char c : text)
      if (c == '*' || c == '^') return true;
    return false;
  }

  const std::vector<Term>& terms() const { return terms_; }
  bool empty() const { return terms_.empty(); }
  // One unit to the first power (km, not km² or km/h).
  bool is_single() const { return terms_.size() == 1 && terms_[0].exponent == 1; }
  // The exponent of `name`; 0 when absent.
  int exponent_of(std::string_view name) const;
  // Whether every term's power is within kMaxExponent.
  bool within_power_limit() const;

  // Identical names combine their exponents and vanish at 0 (m·m = m²,
  // km/km = nothing); new names are appended in order.
  CompoundUnit times(const CompoundUnit& o) const;
  CompoundUnit over(const CompoundUnit& o) const;
  CompoundUnit pow(int n) const;
  // Nothing when an exponent is not a multiple of n (√m³).
  std::optional<CompoundUnit> root(int n) const;
  // Multiplies `name` to the power `exponent` in, as times() would.
  void multiply_term(std::string_view name, int exponent);

  std::string canonical() const;

  // The display template of the unit, in the form unit formats have: a
  // text shown after the number with a space ("km/h", "m/s²", "N·m") or a
  // template with "%@" where the number goes ("$%@/kg").
  //   symbol_of(name) is the display format of one catalogue unit (absent:
  //   the internal name is shown).
  using SymbolOf = std::function<std::optional<std::string_view>(std::string_view name)>;
  std::string display(const SymbolOf& symbol_of) const;

  // Same terms and exponents, in any order.
  bool operator==(const CompoundUnit& o) const;

 private:
  std::vector<Term> terms_;
};

}  // namespace ravix::units
