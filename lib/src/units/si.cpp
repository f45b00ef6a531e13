/*
 * Makes prefixed and powered units from a catalogue unit. with_prefix puts the prefix symbol
 * before the unit's name and scales its factor by radix to the prefix exponent; those scales are
 * cached for the SI and binary rows. with_power appends the power to both name and base and raises
 * the factor to that power. Both make the unit its own base when the factor leaves the decimal
 * range. Built-in wordings are always made, and locale wordings only when the needed locale keys
 * exist.
 */
#include "units/si.h"

#include <array>
#include <optional>

namespace ravix::units {

namespace {

constexpr std::array<Prefix, 20> kSi = {{
    {"yocto", "y", -24}, {"zepto", "z", -21}, {"atto", "a", -18}, {"femto", "f", -15},
    {"pico", "p", -12},  {"nano", "n", -9},   {"micro", "\u03bc", -6}, {"milli", "m", -3},
    {"centi", "c", -2},  {"deci", "d", -1},   {"deca", "da", 1},  {"hecto", "h", 2},
    {"kilo", "k", 3},    {"mega", "M", 6},    {"giga", "G", 9},   {"tera", "T", 12},
    {"peta", "P", 15},   {"exa", "E", 18},    {"zetta", "Z", 21}, {"yotta", "Y", 24},
}};

constexpr std::array<Prefix, 8> kBinary = {{
    {"kibi", "Ki", 1}, {"mebi", "Mi", 2}, {"gibi", "Gi", 3}, {"tebi", "Ti", 4},
    {"pebi", "Pi", 5}, {"exbi", "Ei", 6}, {"zebi", "Zi", 7}, {"yobi", "Yi", 8},
}};

std::string key_of(std::string_view name, std::string_view suffix) { return std::string(name) + std::string(suffix); }

// Replaces each "%@" from left to right, so "square %@" with "foot" gives "square foot"; a
// template without the marker comes back unchanged.
std::string replace_all(std::string_view tmpl, std::string_view word) {
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t at = tmpl.find("%@", pos);
    if (at == std::string_view::npos) break;
    out.append(tmpl.substr(pos, at - pos));
    out.append(word);
    pos = at + 2;
  }
  out.append(tmpl.substr(pos));
  return out;
}

// Every usable template applied to every word, templates outermost.
std::vector<std::string> expand(const std::vector<std::string>& templates, const std::vector<std::string>& words) {
  std::vector<std::string> out;
  for (const std::string& t : templates) {
    // A template without the marker would give the same text for every word, so it is skipped.
    if (t.find("%@") == std::string::npos) continue;
    for (const std::string& w : words) out.push_back(replace_all(t, w));
  }
  return out;
}

// A generated factor past the decimal range cannot be related to its base:
// the unit then stands alone and converts only to itself.
void set_factor_or_isolate(UnitDef& u, const std::optional<Decimal>& factor) {
  if (factor) {
    u.factor = *factor;
  } else {
    u.base = u.name;
    u.factor = Decimal::from_int(1);
  }
}

// radix ^ exponent of every prefix, worked out once: hundreds of prefixed
// units share these 28 scales.
std::optional<Decimal> prefix_scale(const Prefix& prefix, int radix) {
  struct Scales {
    std::array<std::optional<Decimal>, kSi.size()> si;
    std::array<std::optional<Decimal>, kBinary.size()> binary;
  };
  // Built once, on the first call; a powi that fails leaves nullopt in that slot.
  static const Scales scales = [] {
    Scales s;
    for (size_t i = 0; i < kSi.size(); ++i) s.si[i] = Decimal::from_int(10).powi(kSi[i].exponent);
    for (size_t i = 0; i < kBinary.size(); ++i) s.binary[i] = Decimal::from_int(1024).powi(kBinary[i].exponent);
    return s;
  }();
  auto cached = [&](const auto& table, const auto& values) -> const std::optional<Decimal>* {
    // Rows are found by exponent, which is unique within each table, so the first match is the
    // prefix's own row.
    for (size_t i = 0; i < table.size(); ++i)
      if (table[i].exponent == prefix.exponent) return &values[i];
    return nullptr;
  };
  const std::optional<Decimal>* hit = radix == 10     ? cached(kSi, scales.si)
                                      : radix == 1024 ? cached(kBinary, scales.binary)
                                                      : nullptr;
  // Any other radix, or an exponent neither table holds, is computed afresh on each call.
  return hit ? *hit : Decimal::from_int(radix).powi(prefix.exponent);
}

}  // namespace

std::span<const Prefix> si_prefixes() { return kSi; }
std::span<const Prefix> binary_prefixes() { return kBinary; }

UnitDef with_prefix(const locale::Localizer& loc, const UnitDef& unit, const Prefix& prefix, int radix) {
  const std::string symbol_key = key_of(prefix.name, ".symbol");
  const std::string prefix_key = key_of(prefix.name, ".prefix");
  const std::string_view symbol = require_builtin(loc, symbol_key);
  const std::string_view word = require_builtin(loc, prefix_key);

  UnitDef u;
  // Prefix symbol "k" and unit name "m" give "km"; the base stays the unit's base, and the scale
  // multiplies the unit's own factor.
  u.name = std::string(prefix.symbol) + unit.name;
  u.base = unit.base;
  std::optional<Decimal> scale = prefix_scale(prefix, radix);
  // An overflow in the scale or in the multiplication makes the unit its own base.
  set_factor_or_isolate(u, scale ? scale->mul(unit.factor) : std::nullopt);

  u.format = std::string(symbol) + unit.format;
  u.builtin_variants.push_back(u.format);
  // The prefix word goes before each of the unit's built-in variants, after the new display
  // format.
  for (const std::string& w : unit.builtin_variants) u.builtin_variants.push_back(std::string(word) + w);

  const std::optional<std::string_view> local_symbol = loc.locale().get(symbol_key);
  const std::optional<std::string_view> local_word = loc.locale().get(prefix_key);
  // Local wording needs a local format on the unit and both the symbol and the word in the locale
  // file; without them u.variants stays empty.
  if (unit.local_format && local_symbol && local_word) {
    u.local_format = std::string(*local_symbol) + *unit.local_format;
    u.variants.push_back(*u.local_format);
    for (const std::string& w : unit.variants) u.variants.push_back(std::string(*local_word) + w);
  }
  return u;
}

PowerTemplates::PowerTemplates(const locale::Localizer& loc, int n, std::string_view template_key)
    : n(n),
      suffix(std::to_string(n)),
      format(require_builtin(loc, key_of(template_key, ".format"))),
      local_format(loc.locale().get(key_of(template_key, ".format"))),
      builtin_templates(split_entry(loc.builtin(), key_of(template_key, ".templates"))),
      local_templates(split_entry(loc.locale(), key_of(template_key, ".templates"))) {}

UnitDef with_power(const UnitDef& unit, const PowerTemplates& power) {
  UnitDef u;
  // For n = 2, "ft" with base "m" becomes "ft2" with base "m2", and the factor is squared.
  u.name = unit.name + power.suffix;
  u.base = unit.base + power.suffix;
  set_factor_or_isolate(u, unit.factor.powi(power.n));

  u.format = replace_all(power.format, unit.format);
  // Each usable template is applied to every variant, so two templates and three variants give
  // six.
  u.builtin_variants = expand(power.builtin_templates, unit.builtin_variants);
  u.variants = expand(power.local_templates, unit.variants);
  if (power.local_format && unit.local_format) u.local_format = replace_all(*power.local_format, *unit.local_format);
  return u;
}

}  // namespace ravix::units
