/*
 * Converts between celsius, fahrenheit and kelvin by going through kelvin, and enters the three
 * units with their localized formats and words. convert gives nothing when the value has no number
 * or either unit is not one of the three names. When a step fails it gives an error value.
 */
#include "units/temperature.h"

#include <array>
#include <optional>
#include <string_view>

#include "model/extraction_priority.h"
#include "units/unit_def.h"

namespace ravix::units {

namespace {

enum class Scale { Celsius, Fahrenheit, Kelvin };

struct TemperatureUnit {
  std::string_view name;
  std::string_view key;
  Scale scale;
};

constexpr std::array<TemperatureUnit, 3> kUnits = {{
    {"celsius", "celsius", Scale::Celsius},
    {"fahrenheit", "fahrenheit", Scale::Fahrenheit},
    {"kelvin", "kelvin", Scale::Kelvin},
}};

std::optional<Scale> scale_of(std::optional<std::string_view> unit) {
  if (!unit) return std::nullopt;
  for (const TemperatureUnit& u : kUnits)
    if (u.name == *unit) return u.scale;
  return std::nullopt;
}

const Decimal& celsius_zero() {
  static const Decimal d = *Decimal::parse("273.15");
  return d;
}

const Decimal& fahrenheit_zero() {
  static const Decimal d = *Decimal::parse("459.67");
  return d;
}

// The operation order is part of the result (each step rounds).
std::optional<Decimal> to_kelvin(const Decimal& x, Scale from) {
  switch (from) {
    case Scale::Fahrenheit: {
      // For example 212 °F becomes (212 + 459.67) × 5 / 9 = 373.15 K; multiplying before dividing
      // keeps this case exact.
      auto k = x.add(fahrenheit_zero());
      if (k) k = k->mul(Decimal::from_int(5));
      if (k) k = k->div(Decimal::from_int(9));
      return k;
    }
    case Scale::Celsius:
      return x.add(celsius_zero());
    case Scale::Kelvin:
      return x;
  }
  // Reached only for a Scale outside the three enumerators.
  return std::nullopt;
}

std::optional<Decimal> from_kelvin(const Decimal& k, Scale to) {
  switch (to) {
    case Scale::Celsius:
      return k.sub(celsius_zero());
    case Scale::Fahrenheit: {
      // The reverse trace is 373.15 × 9 / 5 − 459.67 = 212 °F.
      auto f = k.mul(Decimal::from_int(9));
      if (f) f = f->div(Decimal::from_int(5));
      if (f) f = f->sub(fahrenheit_zero());
      return f;
    }
    case Scale::Kelvin:
      return k;
  }
  return std::nullopt;
}

}  // namespace

std::optional<model::Value> TemperatureConverter::convert(const model::Value& value, const model::Value& target,
                                                         const ConversionEnv&) const {
  auto x = value.number();
  auto from = scale_of(value.unit());
  auto to = scale_of(target.unit());
  if (!x || !from || !to) return std::nullopt;
  std::optional<Decimal> k = to_kelvin(*x, *from);
  std::optional<Decimal> r = k ? from_kelvin(*k, *to) : std::nullopt;
  if (!r) return model::Value::error();
  // The result keeps everything of the input value except its number and unit.
  model::Value out = value;
  out.set_number(*r);
  out.set_unit(target.unit_handle());
  return out;
}

void register_temperature_units(const locale::Localizer& loc, UnitManager& units) {
  for (const TemperatureUnit& u : kUnits) {
    const std::string format_key = std::string(u.key) + ".format";
    std::optional<std::string> format = loc.get(format_key);
    if (!format) missing_builtin_key(format_key);
    // Each entry gets the internal name, the localized format and unit priority, and its words are
    // the localizer's variants for the key.
    units.register_entry(UnitEntry{std::string(u.name), *format, model::priority::kUnit}, loc.variants(std::string(u.key) + ".variants"));
  }
}

}  // namespace ravix::units
