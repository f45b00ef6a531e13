/*
 * Derives each unit's dimension and factor from the rows of the factor table, following bases term
 * by term up to kMaxDepth until it reaches root units or temperatures. resolve caches catalogue
 * units under a mutex and falls back to the caller's currency rates, whose results are not cached.
 * A compound resolves as the product of its terms, each raised to its exponent. simplify expands
 * area and volume units into powers of a length, merges terms of one base quantity into the first,
 * carrying their factor ratio in a multiplier, then folds a lone square or cube back. convert
 * checks dimensions and factors, then tries three ways of computing, from most to least exact.
 */
#include "units/unit_system.h"

#include <array>
#include <utility>

namespace ravix::units {

namespace {

struct RootUnit {
  std::string_view name;
  Dimension dimension;
};

// The units of the factor table that are defined against themselves, and
// the temperatures, which have no rows there.
const std::array<RootUnit, 8> kRoots = {{
    {"m", Dimension::of(Dimension::Length)},
    {"m2", Dimension::of(Dimension::Length, 2)},
    {"m3", Dimension::of(Dimension::Length, 3)},
    {"gram", Dimension::of(Dimension::Mass)},
    {"sec", Dimension::of(Dimension::Time)},
    {"ampere", Dimension::of(Dimension::Current)},
    {"bit", Dimension::of(Dimension::Data)},
    {"radian", Dimension::of(Dimension::Angle)},
}};

struct Temperature {
  std::string_view name;
  bool proportional;  // kelvin is; the Celsius and Fahrenheit scales are offset
};
constexpr std::array<Temperature, 3> kTemperatures = {{
    {"kelvin", true},
    {"celsius", false},
    {"fahrenheit", false},
}};

// Bases name bases in turn (calorie → joule → kgram·m²·s⁻²); a table that
// defines a unit through itself must not recurse forever.
constexpr int kMaxDepth = 8;

// The catalogue's area and volume units are named after their length with
// the power as a digit (ft2, km3).
std::optional<std::pair<std::string_view, int>> power_parts(const UnitFactors& factors, std::string_view name) {
  // A single character cannot be a stem followed by a power digit.
  if (name.size() < 2) return std::nullopt;
  const char last = name.back();
  if (last != '2' && last != '3') return std::nullopt;
  const std::string_view stem = name.substr(0, name.size() - 1);
  const auto own = factors.entries(name);
  const auto length = factors.entries(stem);
  // Both names need rows, and the stem's first row must be based on "m": for "ft2" with ft defined
  // against m, the result is ("ft", 2).
  if (own.empty() || length.empty() || length.front().base != "m") return std::nullopt;
  return std::pair{stem, last - '0'};
}

}  // namespace

// Numerators and denominators are multiplied separately; if either overflows, the result is the
// product of the two rounded quotients over 1, and exactness is lost.
std::optional<Ratio> Ratio::times(const Ratio& o) const {
  std::optional<Decimal> n = num.mul(o.num), d = den.mul(o.den);
  if (n && d) return Ratio{*n, *d};
  // Too large as a fraction: one quotient each, rounded.
  std::optional<Decimal> a = value(), b = o.value();
  if (!a || !b) return std::nullopt;
  std::optional<Decimal> v = a->mul(*b);
  if (!v) return std::nullopt;
  return Ratio{*v, Decimal::from_int(1)};
}

bool Ratio::same_value(const Ratio& o) const {
  // a/b equals c/d exactly when a·d equals b·c; if a product overflows, the rounded quotients are
  // compared instead.
  std::optional<Decimal> l = num.mul(o.den), r = den.mul(o.num);
  if (l && r) return *l == *r;
  std::optional<Decimal> a = value(), b = o.value();
  return a && b && *a == *b;
}

std::optional<Ratio> Ratio::pow(int n) const {
  // A negative power inverts first: pow(-2) of 1000/1 is (1/1000)² = 1/1000000. out starts at 1/1,
  // so pow(0) gives 1.
  Ratio base = n < 0 ? Ratio{den, num} : *this;
  Ratio out;
  for (int i = 0; i < (n < 0 ? -n : n); ++i) {
    std::optional<Ratio> next = out.times(base);
    if (!next) return std::nullopt;
    out = *next;
  }
  return out;
}

std::optional<Dimension> UnitSystem::root_dimension(std::string_view name) {
  for (const RootUnit& r : kRoots)
    if (r.name == name) return r.dimension;
  return std::nullopt;
}

std::optional<UnitSystem::Resolved> UnitSystem::resolve_uncached(std::string_view name, int depth) const {
  // Stops a table that defines a unit through itself, directly or through others.
  if (depth > kMaxDepth) return std::nullopt;
  const auto rows = factors_->entries(name);
  // Without a row, only the temperatures resolve: kelvin gets factor 1, Celsius and Fahrenheit get
  // a dimension without a factor, and any other name is no unit.
  if (rows.empty()) {
    for (const Temperature& t : kTemperatures) {
      if (t.name != name) continue;
      Resolved r{Dimension::of(Dimension::Temperature), std::nullopt};
      if (t.proportional) r.factor = Ratio{};
      return r;
    }
    return std::nullopt;
  }
  const UnitFactors::Row& row = rows.front();
  // Only the first row counts. A self-based name that is not in kRoots resolves to nothing.
  if (row.base == name) {
    // A root, or a unit whose factor did not fit and that only converts to
    // itself (its dimension is not written anywhere).
    std::optional<Dimension> d = root_dimension(name);
    if (!d) return std::nullopt;
    return Resolved{*d, Ratio{}};
  }
  std::optional<CompoundUnit> base = CompoundUnit::parse(row.base);
  if (!base) return std::nullopt;
  // Starts from the row's factor over 1 and multiplies in each base term. For a row
  // "kgram*m*sec^-2" with factor 1, where kgram is 1000 gram, the factor is 1 · 1000 · 1 · 1⁻² =
  // 1000.
  Resolved out{Dimension(), Ratio{row.factor, Decimal::from_int(1)}};
  for (const CompoundUnit::Term& t : base->terms()) {
    std::optional<Resolved> r = resolve_uncached(t.name, depth + 1);
    if (!r) return std::nullopt;
    out.dimension = out.dimension.times(r->dimension.pow(t.exponent));
    std::optional<Ratio> f = r->factor ? r->factor->pow(t.exponent) : std::nullopt;
    // Once any term lacks a factor, the whole has none, but its dimension is still built.
    out.factor = f && out.factor ? out.factor->times(*f) : std::nullopt;
  }
  return out;
}

std::optional<UnitSystem::Resolved> UnitSystem::resolve(std::string_view name, const RateOf* rates) const {
  {
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  }
  if (std::optional<Resolved> r = resolve_uncached(name, 0)) {
    std::lock_guard lock(mutex_);
    cache_.emplace(std::string(name), *r);
    return r;
  }
  // Reached only for names the factor table cannot resolve. A rate of 0.9 per base unit gives
  // factor 1/0.9; a zero rate leaves the currency without a factor rather than dividing by zero.
  if (rates && *rates) {
    if (std::optional<Decimal> rate = (*rates)(name)) {
      Resolved r{Dimension::of(Dimension::Currency), std::nullopt};
      if (!rate->is_zero()) r.factor = Ratio{Decimal::from_int(1), *rate};
      return r;
    }
  }
  return std::nullopt;
}

std::optional<UnitSystem::Resolved> UnitSystem::resolve(const CompoundUnit& unit, const RateOf* rates) const {
  // An empty compound resolves to a plain number with factor 1.
  Resolved out{Dimension(), Ratio{}};
  for (const CompoundUnit::Term& t : unit.terms()) {
    std::optional<Resolved> r = resolve(t.name, rates);
    if (!r) return std::nullopt;
    out.dimension = out.dimension.times(r->dimension.pow(t.exponent));
    std::optional<Ratio> f = r->factor ? r->factor->pow(t.exponent) : std::nullopt;
    out.factor = f && out.factor ? out.factor->times(*f) : std::nullopt;
  }
  return out;
}

CompoundUnit UnitSystem::expand_powers(const CompoundUnit& unit) const {
  CompoundUnit out;
  for (const CompoundUnit::Term& t : unit.terms()) {
    // The exponents multiply: ft2 with exponent -1 becomes ft^-2.
    if (auto parts = power_parts(*factors_, t.name)) out.multiply_term(parts->first, t.exponent * parts->second);
    else out.multiply_term(t.name, t.exponent);
  }
  return out;
}

CompoundUnit UnitSystem::fold_powers(const CompoundUnit& unit) const {
  if (unit.terms().size() != 1) return unit;
  const CompoundUnit::Term& t = unit.terms().front();
  // Only ft^2 or ft^3 alone can become ft2 or ft3; anything else comes back unchanged.
  if (t.exponent != 2 && t.exponent != 3) return unit;
  const std::string power = t.name + std::to_string(t.exponent);
  const auto parts = power_parts(*factors_, power);
  // Only a power unit that converts: one beyond the decimal range is its
  // own base and would strand the value.
  if (!parts || parts->first != t.name || !resolve(power)) return unit;
  return CompoundUnit(power);
}

std::optional<UnitSystem::Simplified> UnitSystem::simplify(const CompoundUnit& unit, const RateOf* rates) const {
  const CompoundUnit expanded = expand_powers(unit);
  std::vector<CompoundUnit::Term> terms;
  // The term each base quantity merges into, by position in `terms`.
  std::array<int, Dimension::kBases> first_of;
  // -1 marks a base quantity that no term has yet.
  first_of.fill(-1);
  std::vector<std::optional<Ratio>> factor_of;  // of terms[i]'s unit
  Ratio multiplier;

  for (const CompoundUnit::Term& t : expanded.terms()) {
    const std::optional<Resolved> r = resolve(t.name, rates);
    // Terms without a factor, or whose dimension is not one base quantity, get no kind and are
    // kept as written.
    const std::optional<Dimension::Base> kind = r && r->factor ? r->dimension.single_base() : std::nullopt;
    if (kind && first_of[*kind] >= 0) {
      const int into = first_of[*kind];
      // t.exponent of t's unit is t.exponent of (f_t / f_into) times the first unit.
      std::optional<Ratio> ratio = r->factor->times(Ratio{factor_of[into]->den, factor_of[into]->num});
      std::optional<Ratio> scaled = ratio ? ratio->pow(t.exponent) : std::nullopt;
      std::optional<Ratio> next = scaled ? multiplier.times(*scaled) : std::nullopt;
      if (!next) return std::nullopt;
      multiplier = *next;
      terms[static_cast<size_t>(into)].exponent += t.exponent;
      continue;
    }
    if (kind) first_of[*kind] = static_cast<int>(terms.size());
    terms.push_back(t);
    // factor_of stays parallel to terms; a slot named by first_of holds a factor, since only terms
    // with one set a kind.
    factor_of.push_back(r ? r->factor : std::nullopt);
  }
  CompoundUnit merged;
  for (const CompoundUnit::Term& t : terms) merged.multiply_term(t.name, t.exponent);
  return Simplified{fold_powers(merged), multiplier};
}

std::optional<UnitSystem::Simplified> UnitSystem::expand_defined(const CompoundUnit& unit) const {
  // The multiplier starts at 1 and takes each defined term's factor to its exponent.
  Simplified out{CompoundUnit(), Ratio{}};
  for (const CompoundUnit::Term& t : unit.terms()) {
    const auto rows = factors_->entries(t.name);
    // One unknown term makes the whole expansion fail.
    if (rows.empty()) return std::nullopt;
    const UnitFactors::Row& row = rows.front();
    std::optional<CompoundUnit> base =
        CompoundUnit::is_compound_text(row.base) ? CompoundUnit::parse(row.base) : std::nullopt;
    // A term whose base is a single unit (km against m) is kept as written, so only compound
    // definitions open up.
    if (!base) {
      out.unit.multiply_term(t.name, t.exponent);
      continue;
    }
    // The term's exponent scales each base exponent: mph^2 squares every term of its definition.
    for (const CompoundUnit::Term& b : base->terms()) out.unit.multiply_term(b.name, b.exponent * t.exponent);
    std::optional<Ratio> f = Ratio{row.factor, Decimal::from_int(1)}.pow(t.exponent);
    std::optional<Ratio> next = f ? out.multiplier.times(*f) : std::nullopt;
    if (!next) return std::nullopt;
    out.multiplier = *next;
  }
  return out;
}

UnitSystem::Converted UnitSystem::convert(const Decimal& x, const CompoundUnit& from, const CompoundUnit& to,
                                          const RateOf* rates) const {
  const std::optional<Resolved> a = resolve(from, rates), b = resolve(to, rates);
  // Either side unresolvable gives UnknownUnit with x handed back unchanged.
  if (!a || !b) return {Status::UnknownUnit, x};
  return convert(x, *a, *b);
}

UnitSystem::Converted UnitSystem::convert(const Decimal& x, const Resolved& from, const Resolved& to) {
  const Resolved* a = &from;
  const Resolved* b = &to;
  if (!(a->dimension == b->dimension)) return {Status::Incompatible, x};
  if (!a->factor || !b->factor) return {Status::NoFactor, x};
  // x · (a.num · b.den) / (a.den · b.num): one rounding where the fractions allow.
  std::optional<Decimal> up = a->factor->num.mul(b->factor->den), down = a->factor->den.mul(b->factor->num);
  std::optional<Decimal> scaled = up ? x.mul(*up) : std::nullopt;
  std::optional<Decimal> y = scaled && down ? scaled->div(*down) : std::nullopt;
  // When only x · up overflows, dividing the factors first still gives a result, with one more
  // rounding.
  if (!y && up && down) {
    // x · up overflows where the ratio of two large units does not (Ym in Zm).
    std::optional<Decimal> ratio = up->div(*down);
    y = ratio ? x.mul(*ratio) : std::nullopt;
  }
  // As a last resort, each factor is reduced to its rounded quotient, which makes two roundings.
  if (!y) {
    std::optional<Decimal> fa = a->factor->value(), fb = b->factor->value();
    std::optional<Decimal> base = fa ? x.mul(*fa) : std::nullopt;
    y = base && fb ? base->div(*fb) : std::nullopt;
  }
  if (!y) return {Status::Failed, x};
  return {Status::Ok, *y};
}

}  // namespace ravix::units
