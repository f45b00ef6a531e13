/*
 * Works out the units of products, quotients, powers and roots, and converts numbers between
 * units, using a UnitSystem that resolves a text to a dimension and a factor. Text is parsed into
 * a CompoundUnit only when it looks compound. A product is simplified, shortened by expanding
 * defined units, and renamed to a coherent name where one matches. When dimensions differ,
 * conversion tries reciprocal fuel units and rpm. Products of steady units and displays of
 * compounds are kept in the thread's MadeUnits session when one is open.
 */
#include "units/unit_arithmetic.h"

#include <algorithm>
#include <array>

namespace ravix::units {

namespace {

// Empty text is no unit and a single name becomes one term; compound text that fails to parse is
// kept as one term under its whole text.
CompoundUnit parse_or_single(std::string_view text) {
  if (text.empty()) return CompoundUnit();
  if (!CompoundUnit::is_compound_text(text)) return CompoundUnit(text);
  return CompoundUnit::parse(text).value_or(CompoundUnit(text));
}

// The named units a product of coherent units may equal, the derived ones
// first (SI brochure table 4), then the base units.
constexpr std::array<std::string_view, 14> kCoherentNames = {
    "newton", "joule", "watt", "pascal", "hertz", "volt", "ohm", "coulomb", "tesla", "weber",
    "kgram",  "m",     "sec",  "ampere",
};

// Fuel economy is written both ways round: distance per volume (mpg) and
// volume per distance (L/100 km); each converts into the other as its
// reciprocal. No other units do: 5 Hz is no 0.2 s.
constexpr std::array<std::string_view, 3> kReciprocalUnits = {"mpg", "mpgimp", "lp100km"};

// A revolution is one turn, 2 pi rad: a turn rate becomes an angular speed.
constexpr std::string_view kTurnRate = "rpm";
constexpr std::string_view kTurnInRadians = "6.2831853071795864769252867666";

bool is_reciprocal_unit(std::string_view unit) {
  return std::find(kReciprocalUnits.begin(), kReciprocalUnits.end(), unit) != kReciprocalUnits.end();
}

}  // namespace

std::optional<UnitSystem::Resolved> UnitArithmetic::resolve_text(std::string_view unit, const RateOf* rates) const {
  if (!CompoundUnit::is_compound_text(unit)) return system_->resolve(unit, rates);
  return system_->resolve(parse_or_single(unit), rates);
}

std::optional<std::string_view> UnitArithmetic::coherent_name(const CompoundUnit& unit, const RateOf* rates) const {
  const std::optional<UnitSystem::Resolved> r = system_->resolve(unit, rates);
  // A unit that needs absent rates, or that has no factor, gets no name.
  if (!r || !r->factor) return std::nullopt;
  for (std::string_view name : kCoherentNames) {
    const std::optional<UnitSystem::Resolved> named = system_->resolve(name);
    // The first name in kCoherentNames with the same dimension and factor wins, so derived names
    // come before base units.
    if (named && named->factor && named->dimension == r->dimension && named->factor->same_value(*r->factor))
      return name;
  }
  return std::nullopt;
}

std::variant<ScaledUnit, UnitError> UnitArithmetic::arithmetic_product(std::string_view a, std::string_view b,
                                                                       bool divide, const RateOf* rates) const {
  std::variant<ScaledUnit, UnitError> out = product(a, b, divide, rates);
  ScaledUnit* s = std::get_if<ScaledUnit>(&out);
  // Only a real product of two units is shortened; errors, an empty result and a missing side are
  // returned as product gave them.
  if (!s || s->unit.empty() || (a.empty() && !divide) || b.empty()) return out;
  const CompoundUnit written = parse_or_single(s->unit);
  if (written.is_single()) return out;
  CompoundUnit unit = written;
  // Written out, mph·h is mile·h⁻¹·h: the hours cancel.
  if (std::optional<UnitSystem::Simplified> e = system_->expand_defined(unit)) {
    std::optional<UnitSystem::Simplified> shorter = system_->simplify(e->unit, rates);
    // The expansion is kept only when it has strictly fewer terms, so a rewrite of equal length
    // leaves the written form alone.
    if (shorter && shorter->unit.terms().size() < unit.terms().size()) unit = shorter->unit;
  }
  if (!unit.is_single())
    if (std::optional<std::string_view> named = coherent_name(unit, rates)) unit = CompoundUnit(*named);
  // Only shown changes; the unit and multiplier stay as product computed them.
  if (!(unit == written)) s->shown = unit.canonical();
  return out;
}

std::optional<UnitArithmetic::Conversion> UnitArithmetic::convert_related(const Decimal& x, std::string_view from,
                                                                          std::string_view to,
                                                                          const UnitSystem::Resolved& a,
                                                                          const UnitSystem::Resolved& b) const {
  if (!a.factor || !b.factor) return std::nullopt;
  const Ratio& fa = *a.factor;
  const Ratio& fb = *b.factor;
  // The other side is a fuel unit too, or a rate written out (km/L), never
  // an area that happens to have the inverse dimension.
  auto fuel_side = [](std::string_view u) { return is_reciprocal_unit(u) || CompoundUnit::is_compound_text(u); };
  // Applies only when one side is mpg, mpgimp or lp100km, both sides are fuel units or compound
  // rates, and the two dimensions are inverses.
  if ((is_reciprocal_unit(from) || is_reciprocal_unit(to)) && fuel_side(from) && fuel_side(to) &&
      a.dimension == b.dimension.pow(-1)) {
    // x·fa in the coherent unit; its reciprocal in `to` is 1 / (x·fa·fb).
    std::optional<Decimal> up = fa.den.mul(fb.den), down = fa.num.mul(fb.num);
    std::optional<Decimal> below = down ? x.mul(*down) : std::nullopt;
    if (!up || !below) return Conversion{std::nullopt, UnitError{ErrorKind::Overflow, {}}};
    // A zero x or a zero factor numerator has no reciprocal, and is reported as division by zero
    // rather than overflow.
    if (below->is_zero()) return Conversion{std::nullopt, UnitError{ErrorKind::DivisionByZero, {}}};
    std::optional<Decimal> y = up->div(*below);
    if (!y) return Conversion{std::nullopt, UnitError{ErrorKind::Overflow, {}}};
    return Conversion{*y, std::nullopt};
  }
  const Dimension angle = Dimension::of(Dimension::Angle);
  // turns_to_angle holds when the target is the source's dimension times angle, and angle_to_turns
  // holds for the reverse.
  const bool turns_to_angle = from == kTurnRate && b.dimension == a.dimension.times(angle);
  const bool angle_to_turns = to == kTurnRate && a.dimension == b.dimension.times(angle);
  if (!turns_to_angle && !angle_to_turns) return std::nullopt;
  const Decimal turn = *Decimal::parse(kTurnInRadians);
  // A plain x·fa/fb, with one turn in radians in the numerator going to angle and in the
  // denominator coming back; with both factors 1, 60 rpm gives 60 × 6.2832 ≈ 376.99.
  std::optional<Decimal> up = fa.num.mul(fb.den), down = fa.den.mul(fb.num);
  if (up && turns_to_angle) up = up->mul(turn);
  if (down && angle_to_turns) down = down->mul(turn);
  std::optional<Decimal> scaled = up ? x.mul(*up) : std::nullopt;
  std::optional<Decimal> y = scaled && down ? scaled->div(*down) : std::nullopt;
  if (!y) return Conversion{std::nullopt, UnitError{ErrorKind::Overflow, {}}};
  return Conversion{*y, std::nullopt};
}

bool UnitArithmetic::is_offset_scale(std::string_view unit) const {
  // Only a single unit of temperature dimension that resolves with no factor counts as an offset
  // scale.
  if (unit.empty() || CompoundUnit::is_compound_text(unit)) return false;
  std::optional<UnitSystem::Resolved> r = system_->resolve(unit);
  return r && !r->factor && r->dimension == Dimension::of(Dimension::Temperature);
}

std::variant<ScaledUnit, UnitError> UnitArithmetic::product(std::string_view a, std::string_view b, bool divide,
                                                            const RateOf* rates) const {
  // An empty left side passes b through only for a product; for a quotient the code goes on, so a
  // plain number divided by m gives m⁻¹.
  if (a.empty() && !divide) return ScaledUnit{std::string(b)};
  if (b.empty()) return ScaledUnit{std::string(a)};
  // An offset scale combines only with itself: °C·°C goes on, °C·m is an error.
  if ((is_offset_scale(a) || is_offset_scale(b)) && a != b)
    return UnitError{ErrorKind::IncompatibleUnits, pair_detail(a, b)};
  const CompoundUnit left = parse_or_single(a), right = parse_or_single(b);
  const CompoundUnit raw = divide ? left.over(right) : left.times(right);
  std::optional<UnitSystem::Simplified> s = system_->simplify(raw, rates);
  if (!s) return UnitError{ErrorKind::Overflow, {}};
  // The limit is checked after simplifying, so terms that cancel do not count against it.
  if (!s->unit.within_power_limit()) return UnitError{ErrorKind::UnitPowerTooLarge, {}};
  std::optional<Decimal> m = s->multiplier.value();
  if (!m) return UnitError{ErrorKind::Overflow, {}};
  return ScaledUnit{s->unit.canonical(), *m};
}

std::variant<ScaledUnit, UnitError> UnitArithmetic::power(std::string_view unit, const Decimal& exponent) const {
  if (unit.empty()) return ScaledUnit{};
  // Only whole exponents are taken: 2.5, a value past int64, or any power of an offset scale gives
  // NotAnInteger.
  std::optional<int64_t> n = exponent.has_fraction() ? std::nullopt : exponent.trunc().to_int64();
  if (!n || is_offset_scale(unit)) return UnitError{ErrorKind::NotAnInteger, display(unit)};
  if (*n > CompoundUnit::kMaxExponent || *n < -CompoundUnit::kMaxExponent)
    return UnitError{ErrorKind::UnitPowerTooLarge, {}};
  // Named powers are expanded before raising and folded back afterwards.
  const CompoundUnit raised = system_->expand_powers(parse_or_single(unit)).pow(static_cast<int>(*n));
  if (!raised.within_power_limit()) return UnitError{ErrorKind::UnitPowerTooLarge, {}};
  return ScaledUnit{system_->fold_powers(raised).canonical()};
}

std::variant<ScaledUnit, UnitError> UnitArithmetic::root(std::string_view unit, int n) const {
  if (unit.empty()) return ScaledUnit{};
  std::optional<CompoundUnit> r = system_->expand_powers(parse_or_single(unit)).root(n);
  // A root that does not come out whole is reported as out of domain, with the unit's display
  // text.
  if (!r || is_offset_scale(unit)) return UnitError{ErrorKind::OutOfDomain, display(unit)};
  return ScaledUnit{system_->fold_powers(*r).canonical()};
}

std::optional<UnitSystem::Resolved> UnitArithmetic::resolve(Unit unit, const RateOf* rates) const {
  const UnitRecord* r = unit.record();
  // A record's resolution is reused only when this same system made it; otherwise the text is
  // resolved again.
  if (r && r->resolved && r->system == system_.get()) return *r->resolved;
  return resolve_text(unit.text(), rates);
}

UnitArithmetic::Conversion UnitArithmetic::convert(const Decimal& x, std::string_view from, std::string_view to,
                                                   const RateOf* rates) const {
  // Equal texts return x before any resolving, so even an unknown unit converts to itself.
  if (from == to) return {x, std::nullopt};
  return converted(x, from, to, resolve_text(from, rates), resolve_text(to, rates));
}

UnitArithmetic::Conversion UnitArithmetic::convert_units(const Decimal& x, Unit from, Unit to,
                                                         const RateOf* rates, UnwrittenPair* unwritten) const {
  if (from == to) return {x, std::nullopt};
  return converted(x, from.text(), to.text(), resolve(from, rates), resolve(to, rates), unwritten);
}

UnitArithmetic::Conversion UnitArithmetic::converted(const Decimal& x, std::string_view from, std::string_view to,
                                                     const std::optional<UnitSystem::Resolved>& a,
                                                     const std::optional<UnitSystem::Resolved>& b,
                                                     UnwrittenPair* unwritten) const {
  UnitSystem::Converted c{UnitSystem::Status::UnknownUnit, x};
  if (a && b) c = UnitSystem::convert(x, *a, *b);
  switch (c.status) {
    case UnitSystem::Status::Ok: return {c.value, std::nullopt};
    case UnitSystem::Status::Incompatible:
      if (std::optional<Conversion> related = convert_related(x, from, to, *a, *b)) return *related;
      // With an UnwrittenPair the error carries no detail; instead the pair keeps both texts and
      // this object, from which the detail can be built later.
      if (unwritten) {
        unwritten->writer = this;
        unwritten->from.assign(from);
        unwritten->to.assign(to);
        return {std::nullopt, UnitError{ErrorKind::IncompatibleUnits, {}}};
      }
      return {std::nullopt, UnitError{ErrorKind::IncompatibleUnits, pair_detail(from, to)}};
    case UnitSystem::Status::Failed: return {std::nullopt, UnitError{ErrorKind::Overflow, {}}};
    case UnitSystem::Status::UnknownUnit:
    // Unknown units and units without a factor give an empty Conversion, with no value and no
    // error.
    case UnitSystem::Status::NoFactor: break;
  }
  return {};
}

std::string UnitArithmetic::display(std::string_view unit) const {
  if (!CompoundUnit::is_compound_text(unit)) {
    // A single unit is shown by its symbol when symbol_of_ is set and knows it, and otherwise by
    // its internal name.
    std::optional<std::string_view> s = symbol_of_ ? symbol_of_(unit) : std::nullopt;
    return std::string(s ? *s : unit);
  }
  return parse_or_single(unit).display(symbol_of_);
}

std::variant<UnitProduct, UnitError> UnitArithmetic::arithmetic_product_of(Unit a, Unit b, bool divide,
                                                                          const RateOf* rates) const {
  MadeUnits* session = MadeUnits::open();
  const UnitRecord* ra = a.record();
  const UnitRecord* rb = b.record();
  // The product is remembered only with an open session and two steady records, so units that
  // depend on the day's rates are worked out again each time.
  const bool steady = session && ra && rb && ra->steady && rb->steady;
  if (steady)
    if (const UnitProduct* p = session->product(ra, rb, divide)) return *p;
  std::variant<ScaledUnit, UnitError> r = arithmetic_product(a.text(), b.text(), divide, rates);
  if (UnitError* e = std::get_if<UnitError>(&r)) return std::move(*e);
  const ScaledUnit& s = std::get<ScaledUnit>(r);
  // shown becomes a Unit only when arithmetic_product set it and the result unit is not empty.
  UnitProduct p{Unit(s.unit), s.multiplier, s.shown.empty() || s.unit.empty() ? Unit() : Unit(s.shown)};
  if (steady) session->remember_product(ra, rb, divide, p);
  return p;
}

std::string UnitArithmetic::display_of(Unit unit) const {
  // Only compound displays are cached; a single name is a symbol lookup.
  if (!unit.is_compound()) return display(unit.text());
  MadeUnits* session = MadeUnits::open();
  if (session)
    if (const std::string* d = session->display(unit.record())) return *d;
  std::string d = display(unit.text());
  if (session) session->remember_display(unit.record(), d);
  return d;
}

std::string UnitArithmetic::pair_detail(std::string_view a, std::string_view b) const {
  // A currency's template shows its sign where the number goes; without a
  // number the code says more.
  auto shown = [&](std::string_view u) {
    std::string d = display(u);
    return d.find("%@") != std::string::npos ? std::string(u) : d;
  };
  return shown(a) + " and " + shown(b);
}

}  // namespace ravix::units
