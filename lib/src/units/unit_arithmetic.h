#pragma once
// The units of arithmetic: what unit a product, quotient, power or root of
// quantities has, and what conversion the operands of a sum or a
// conversion need. Numbers stay with the caller; this says which unit the
// result carries, by what factor the number must be scaled to be in it, and
// why there is no answer when there is none.
//
// Units are canonical texts (compound_unit.h): the empty text is a plain
// number. Products keep the units as written, cancel identical ones and
// merge units of one base quantity into the first written (km·m is km²,
// GB/MB a number): a result never carries a unit that is not equal in
// value to what was computed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "decimal/decimal.h"
#include "ravix/error.h"
#include "units/compound_unit.h"
#include "units/conversion_env.h"
#include "units/unit.h"
#include "units/unit_system.h"
#include "units/unit_table.h"

namespace ravix::units {

struct UnitError {
  ErrorKind kind;
  std::string detail;  // the units or word the failure is about, as shown to people
};

// A result unit and the factor the plain product of the numbers is
// multiplied by to be in it.
struct ScaledUnit {
  std::string unit;
  Decimal multiplier = Decimal::from_int(1);
  // A unit equal in dimension that shows the result better (J for
  // kg·m²/s²); empty when `unit` is shown as it is.
  std::string shown = {};
};

class UnitArithmetic {
 public:
  UnitArithmetic(std::shared_ptr<const UnitSystem> system, CompoundUnit::SymbolOf symbol_of)
      : system_(std::move(system)), symbol_of_(std::move(symbol_of)) {}

  // a × b, or a ÷ b with `divide`.
  std::variant<ScaledUnit, UnitError> product(std::string_view a, std::string_view b, bool divide,
                                              const RateOf* rates = nullptr) const;
  // a × b or a ÷ b as arithmetic shows it: the product above, and, as the
  // unit to show it in when it ends a line, where the units of the
  // operands make up one other unit, that unit: units the catalogue defines
  // as products (N, mph, Mbps) are written out when that cancels terms
  // (mph·h is miles, GB/Mbps seconds), and a product equal to one named
  // coherent SI unit is that unit (kg·m²/s² is J, A·Ω V, Hz⁻¹ s). The
  // product itself keeps the units written, so that a × b ÷ b is a again.
  // A product with a plain number keeps the units as written.
  std::variant<ScaledUnit, UnitError> arithmetic_product(std::string_view a, std::string_view b, bool divide,
                                                         const RateOf* rates = nullptr) const;
  // The same for unit handles, with the result as handles: remembered by
  // the session computing (unit_table.h) for units whose arithmetic
  // depends on the catalogue alone, so that a line computing km/h again
  // works out its unit once.
  std::variant<UnitProduct, UnitError> arithmetic_product_of(Unit a, Unit b, bool divide,
                                                             const RateOf* rates = nullptr) const;
  // The unit to an integer power; a unit needs an integer exponent.
  std::variant<ScaledUnit, UnitError> power(std::string_view unit, const Decimal& exponent) const;
  // The n-th root of the unit; every exponent must divide by n.
  std::variant<ScaledUnit, UnitError> root(std::string_view unit, int n) const;

  // x of unit `from` in unit `to`, as +, - and conversions need it. Nothing
  // (without an error) when neither the factors nor a dimension mismatch
  // decide it: scales with an offset (°C, °F) and currencies without rates
  // are converted elsewhere.
  struct Conversion {
    std::optional<Decimal> value;
    std::optional<UnitError> error;
  };
  Conversion convert(const Decimal& x, std::string_view from, std::string_view to,
                     const RateOf* rates = nullptr) const;
  // The same for handles, whose records hold what their units resolve to.
  // With `unwritten`, units of different dimensions fail without the
  // error's text and are left there.
  Conversion convert_units(const Decimal& x, Unit from, Unit to, const RateOf* rates = nullptr,
                           UnwrittenPair* unwritten = nullptr) const;
  // What a unit measures and its factor; nothing for a unit it does not
  // know (or money without `rates`).
  std::optional<UnitSystem::Resolved> resolve(Unit unit, const RateOf* rates = nullptr) const;

  // The display template of a unit (a format as the catalogue has them).
  std::string display(std::string_view unit) const;
  // The same for a handle; a compound's is remembered by the session.
  std::string display_of(Unit unit) const;
  // The units of a failed operation for people: "kg and m".
  std::string pair_detail(std::string_view a, std::string_view b) const;

  const UnitSystem& system() const { return *system_; }

 private:
  // A scale with an offset has no place in a product: 20 °C · 2 m means nothing.
  bool is_offset_scale(std::string_view unit) const;
  std::optional<UnitSystem::Resolved> resolve_text(std::string_view unit, const RateOf* rates) const;
  // x from `from` (resolved as `a`) in `to` (as `b`).
  Conversion converted(const Decimal& x, std::string_view from, std::string_view to,
                       const std::optional<UnitSystem::Resolved>& a, const std::optional<UnitSystem::Resolved>& b,
                       UnwrittenPair* unwritten = nullptr) const;
  // The named coherent SI unit equal to `unit`, if there is one.
  std::optional<std::string_view> coherent_name(const CompoundUnit& unit, const RateOf* rates) const;
  // Conversions between units of inverse or angle-less dimensions that
  // people still ask for (mpg and L/100 km, rpm and rad/s).
  std::optional<Conversion> convert_related(const Decimal& x, std::string_view from, std::string_view to,
                                            const UnitSystem::Resolved& a, const UnitSystem::Resolved& b) const;

  std::shared_ptr<const UnitSystem> system_;
  CompoundUnit::SymbolOf symbol_of_;
};

}  // namespace ravix::units
