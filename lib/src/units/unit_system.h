#pragma once
// What units measure and how they relate: the dimension of every unit and
// compound unit, its factor to the coherent base units, the merging of terms
// that measure the same thing (km·m⁻¹ is a number) and the conversion
// between compound units of one dimension.
//
// Everything is derived from the catalogue's factor table: each unit is
// defined against a base, either a root unit of the table (m, m2, m3, gram,
// sec, ampere, bit, radian, with the dimensions in root_dimension()) or a
// compound of units ("kgram*m*sec^-2" for the newton), so no unit's
// dimension is written down twice. Temperatures and currencies have no rows
// in the table: kelvin is the coherent temperature unit, degrees Celsius and
// Fahrenheit have a dimension but no factor (their scales are not
// proportional), and a currency's factor is the inverse of its rate, which
// the caller passes in.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "decimal/decimal.h"
#include "text/string_map.h"
#include "units/compound_unit.h"
#include "units/dimension.h"
#include "units/unit_factors.h"

namespace ravix::units {

// A factor kept as a fraction, so that km/h → m/s (1000 / 3600) and back is
// exact where one rounded quotient would not be.
struct Ratio {
  Decimal num = Decimal::from_int(1);
  Decimal den = Decimal::from_int(1);

  // Whether both are the same number (compared as fractions where they can be).
  bool same_value(const Ratio& o) const;
  // Nothing when a product cannot be held even as one quotient.
  std::optional<Ratio> times(const Ratio& o) const;
  std::optional<Ratio> pow(int n) const;
  std::optional<Decimal> value() const { return num.div(den); }
};

// What a unit measures and its factor to the coherent base units; no
// factor for °C, °F and units beyond range.
struct ResolvedUnit {
  Dimension dimension;
  std::optional<Ratio> factor;
};

// The rate of a currency (units of it per unit of the common base), or
// nothing when the code is no currency the caller knows.
using RateOf = std::function<std::optional<Decimal>(std::string_view code)>;

class UnitSystem {
 public:
  explicit UnitSystem(std::shared_ptr<const UnitFactors> factors) : factors_(std::move(factors)) {}

  using Resolved = ResolvedUnit;
  // One unit by its internal name; nothing for a name that is no unit.
  std::optional<Resolved> resolve(std::string_view name, const RateOf* rates = nullptr) const;
  std::optional<Resolved> resolve(const CompoundUnit& unit, const RateOf* rates = nullptr) const;

  // Area and volume units of the catalogue as powers of their length
  // (ft2 → ft^2), so that they merge and cancel with lengths.
  CompoundUnit expand_powers(const CompoundUnit& unit) const;
  // The catalogue unit a single power term stands for (ft^2 → ft2), when
  // there is one: m² is shown and stored as the area unit people know.
  CompoundUnit fold_powers(const CompoundUnit& unit) const;

  // Terms that measure one base quantity to the first power (lengths,
  // masses, times, data, currencies) merge into the first such term written,
  // and cancel where their exponents add up to 0: km·m is 0.001 km², MB/GB
  // is the number 0.001. The multiplier carries the factor between the
  // merged units. Terms without a factor (°C) stay as they are.
  struct Simplified {
    CompoundUnit unit;
    Ratio multiplier;
  };
  std::optional<Simplified> simplify(const CompoundUnit& unit, const RateOf* rates = nullptr) const;

  // Units the catalogue defines as a product of others (N, mph, Mbps)
  // written out as that product, one level deep; the multiplier carries
  // their factors. Nothing when a term is no unit of the catalogue.
  std::optional<Simplified> expand_defined(const CompoundUnit& unit) const;

  enum class Status { Ok, UnknownUnit, Incompatible, NoFactor, Failed };
  struct Converted {
    Status status;
    Decimal value;
  };
  // x `from` in `to`: equal dimensions and factors on both sides needed.
  Converted convert(const Decimal& x, const CompoundUnit& from, const CompoundUnit& to,
                    const RateOf* rates = nullptr) const;

  // The same for units already resolved (a conversion between two plain
  // units needs no compound built).
  static Converted convert(const Decimal& x, const Resolved& from, const Resolved& to);

  // The dimension of each root unit of the factor table.
  static std::optional<Dimension> root_dimension(std::string_view name);

 private:
  std::optional<Resolved> resolve_uncached(std::string_view name, int depth) const;

  std::shared_ptr<const UnitFactors> factors_;
  // Resolved catalogue units: a line converts the same few units again and
  // again. Currencies are not kept (their factor comes from the rates).
  mutable std::mutex mutex_;
  mutable text::StringMap<Resolved> cache_;  // looked up by view: no string made per lookup
};

}  // namespace ravix::units
