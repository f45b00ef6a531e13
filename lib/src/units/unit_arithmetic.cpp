#include "units/unit_arithmetic.h"

namespace ravix::units {

namespace {

CompoundUnit parse_or_single(std::string_view text) {
  if (text.empty()) return CompoundUnit();
  if (!CompoundUnit::is_compound_text(text)) return CompoundUnit(text);
  return CompoundUnit::parse(text).value_or(CompoundUnit(text));
}

}  // namespace

bool UnitArithmetic::is_offset_scale(std::string_view unit) const {
  if (unit.empty() || CompoundUnit::is_compound_text(unit)) return false;
  std::optional<UnitSystem::Resolved> r = system_->resolve(unit);
  return r && !r->factor && r->dimension == Dimension::of(Dimension::Temperature);
}

std::variant<ScaledUnit, UnitError> UnitArithmetic::product(std::string_view a, std::string_view b, bool divide,
                                                            const RateOf* rates) const {
  if (a.empty() && !divide) return ScaledUnit{std::string(b)};
  if (b.empty()) return ScaledUnit{std::string(a)};
  if ((is_offset_scale(a) || is_offset_scale(b)) && a != b)
    return UnitError{ErrorKind::IncompatibleUnits, pair_detail(a, b)};
  const CompoundUnit left = parse_or_single(a), right = parse_or_single(b);
  const CompoundUnit raw = divide ? left.over(right) : left.times(right);
  std::optional<UnitSystem::Simplified> s = system_->simplify(raw, rates);
  if (!s) return UnitError{ErrorKind::Overflow, {}};
  if (!s->unit.within_power_limit()) return UnitError{ErrorKind::UnitPowerTooLarge, {}};
  std::optional<Decimal> m = s->multiplier.value();
  if (!m) return UnitError{ErrorKind::Overflow, {}};
  return ScaledUnit{s->unit.canonical(), *m};
}

std::variant<ScaledUnit, UnitError> UnitArithmetic::power(std::string_view unit, const Decimal& exponent) const {
  if (unit.empty()) return ScaledUnit{};
  std::optional<int64_t> n = exponent.has_fraction() ? std::nullopt : exponent.trunc().to_int64();
  if (!n || is_offset_scale(unit)) return UnitError{ErrorKind::NotAnInteger, display(unit)};
  if (*n > CompoundUnit::kMaxExponent || *n < -CompoundUnit::kMaxExponent)
    return UnitError{ErrorKind::UnitPowerTooLarge, {}};
  const CompoundUnit raised = system_->expand_powers(parse_or_single(unit)).pow(static_cast<int>(*n));
  if (!raised.within_power_limit()) return UnitError{ErrorKind::UnitPowerTooLarge, {}};
  return ScaledUnit{system_->fold_powers(raised).canonical()};
}

std::variant<ScaledUnit, UnitError> UnitArithmetic::root(std::string_view unit, int n) const {
  if (unit.empty()) return ScaledUnit{};
  std::optional<CompoundUnit> r = system_->expand_powers(parse_or_single(unit)).root(n);
  if (!r || is_offset_scale(unit)) return UnitError{ErrorKind::OutOfDomain, display(unit)};
  return ScaledUnit{system_->fold_powers(*r).canonical()};
}

UnitArithmetic::Conversion UnitArithmetic::convert(const Decimal& x, std::string_view from, std::string_view to,
                                                   const RateOf* rates) const {
  if (from == to) return {x, std::nullopt};
  UnitSystem::Converted c{UnitSystem::Status::UnknownUnit, x};
  if (!CompoundUnit::is_compound_text(from) && !CompoundUnit::is_compound_text(to)) {
    const std::optional<UnitSystem::Resolved> a = system_->resolve(from, rates), b = system_->resolve(to, rates);
    if (a && b) c = UnitSystem::convert(x, *a, *b);
  } else {
    c = system_->convert(x, parse_or_single(from), parse_or_single(to), rates);
  }
  switch (c.status) {
    case UnitSystem::Status::Ok: return {c.value, std::nullopt};
    case UnitSystem::Status::Incompatible:
      return {std::nullopt, UnitError{ErrorKind::IncompatibleUnits, pair_detail(from, to)}};
    case UnitSystem::Status::Failed: return {std::nullopt, UnitError{ErrorKind::Overflow, {}}};
    case UnitSystem::Status::UnknownUnit:
    case UnitSystem::Status::NoFactor: break;
  }
  return {};
}

std::string UnitArithmetic::display(std::string_view unit) const {
  if (!CompoundUnit::is_compound_text(unit)) {
    std::optional<std::string_view> s = symbol_of_ ? symbol_of_(unit) : std::nullopt;
    return std::string(s ? *s : unit);
  }
  return parse_or_single(unit).display(symbol_of_);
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
