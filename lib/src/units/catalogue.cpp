#include "units/catalogue.h"

#include "units/prepared_catalogue.h"

#include <array>
#include <cstdint>
#include <vector>

#include "model/extraction_priority.h"
#include "units/si.h"

namespace ravix::units {

namespace {

enum Expansion : uint8_t {
  kPlain = 0,
  kSi = 1,      // the 20 SI-prefixed units, before the unit itself
  kBinary = 2,  // the 8 binary-prefixed units, after the SI ones
  kPowers = 4,  // area and volume units, after the whole run of such rows
};

enum class RowKind { Unit, Aliases };

struct Row {
  RowKind kind;
  std::string_view name;    // Aliases: the existing unit the words lead to
  std::string_view key;     // localization key
  std::string_view base;
  std::string_view factor;  // exact decimal text ...
  int64_t divisor;          // ... divided by this (only the degree needs it)
  uint8_t expansions;
};

constexpr Row unit(std::string_view name, std::string_view key, std::string_view base, std::string_view factor,
                   uint8_t expansions = kPlain, int64_t divisor = 1) {
  return Row{RowKind::Unit, name, key, base, factor, divisor, expansions};
}

constexpr Row aliases(std::string_view name, std::string_view key) {
  return Row{RowKind::Aliases, name, key, {}, {}, 1, kPlain};
}

// Registration order matters: a word two units claim stays with the first.
constexpr auto kCatalogue = std::to_array<Row>({
    unit("m", "meter", "m", "1", kSi | kPowers),
    unit("inch", "inch", "m", "0.0254", kPowers),
    unit("ft", "foot", "m", "0.3048", kPowers),
    unit("yd", "yard", "m", "0.9144", kPowers),
    unit("mile", "mile", "m", "1609.344", kPowers),
    unit("point", "point", "m", "0.00035277777"),
    unit("cable", "cable", "m", "185.3184"),
    unit("league", "league", "m", "4828.032"),
    unit("furlong", "furlong", "m", "201.168"),
    unit("nmile", "nautical_mile", "m", "1853.184"),
    unit("chain", "chain", "m", "20.1168"),
    unit("acre", "acre", "m2", "4046.86"),
    unit("hectare", "hectare", "m2", "10000"),
    unit("are", "are", "m2", "100"),
    unit("ping", "ping", "m2", "3.306"),
    unit("litre", "litre", "m3", "0.001", kSi),
    unit("cup", "cup", "m3", "0.000236588237"),
    unit("quart", "quart", "m3", "0.000946352946"),
    unit("pint", "pint", "m3", "0.000473176473"),
    unit("gallon", "gallon", "m3", "0.00378541178"),
    unit("tablespoon", "tablespoon", "m3", "0.0000147867648"),
    unit("teaspoon", "teaspoon", "m3", "0.00000492892159"),
    aliases("inch3", "cbinch"),
    aliases("cm3", "cbcm"),
    unit("gram", "gram", "gram", "1", kSi),
    unit("tonne", "tonne", "gram", "1000000", kSi),
    unit("carat", "carat", "gram", "0.2"),
    unit("pound", "pound", "gram", "453.59237"),
    unit("centner", "centner", "gram", "100000"),
    unit("ounce", "ounce", "gram", "28.349523125"),
    unit("stone", "stone", "gram", "6350.29318"),
    unit("radian", "radian", "radian", "1"),
    // pi to 28 places, divided at start-up like any other decimal
    unit("degree", "degree", "radian", "3.1415926535897932384626433833", kPlain, 180),
    unit("bit", "bit", "bit", "1", kSi | kBinary),
    unit("byte", "byte", "bit", "8", kSi | kBinary),
    unit("sec", "second", "sec", "1", kSi),
    unit("min", "minute", "sec", "60"),
    unit("hr", "hour", "sec", "3600"),
    unit("day", "day", "sec", "86400"),
    unit("week", "week", "sec", "604800"),
    unit("month", "month", "sec", "2592000"),
    unit("yr", "year", "sec", "31536000"),
});

Decimal factor_of(const Row& row) {
  std::optional<Decimal> f = Decimal::parse(row.factor);
  if (f && row.divisor != 1) f = f->div(Decimal::from_int(row.divisor));
  if (!f) internal_error("unusable factor of " + std::string(row.name));
  return *f;
}

// Registers the areas, then the volumes, of a finished run of lengths.
void flush_powers(const locale::Localizer& loc, UnitManager& units, UnitFactors& factors,
                  std::vector<UnitDef>& lengths) {
  const PowerTemplates area(loc, 2, "area"), volume(loc, 3, "volume");
  for (const UnitDef& u : lengths) register_unit(units, factors, with_power(u, area));
  for (const UnitDef& u : lengths) register_unit(units, factors, with_power(u, volume));
  lengths.clear();
}

}  // namespace

void register_unit(UnitManager& units, UnitFactors& factors, const UnitDef& unit) {
  factors.set(unit.name, unit.base, unit.factor);
  units.register_entry(UnitEntry{unit.name, unit.local_format.value_or(unit.format), model::priority::kUnit}, unit.variants,
                       unit.builtin_variants);
}

void register_aliases(const locale::Localizer& loc, UnitManager& units, std::string_view name, std::string_view key) {
  units.add_words(name, loc.variants(std::string(key) + ".variants"));
}

void register_catalogue(const locale::Localizer& loc, UnitManager& units, UnitFactors& factors) {
  // Without words from a locale file the catalogue is the one prepared from
  // the built-in vocabulary when the library was built.
  if (const PreparedCatalogue* prepared = prepared_catalogue(); prepared && loc.locale().size() == 0) {
    load_prepared(*prepared, units, factors);
    return;
  }
  build_catalogue(loc, units, factors);
}

void build_catalogue(const locale::Localizer& loc, UnitManager& units, UnitFactors& factors) {
  // The English catalogue makes about 900 units and 3,000 words.
  units.reserve(1024, 4096);
  units.register_entry(UnitEntry{"%", "%", model::priority::kUnit}, loc.variants("percent.variants"));

  std::vector<UnitDef> lengths;  // awaiting their area and volume units
  for (const Row& row : kCatalogue) {
    if (!(row.expansions & kPowers) && !lengths.empty()) flush_powers(loc, units, factors, lengths);
    if (row.kind == RowKind::Aliases) {
      register_aliases(loc, units, row.name, row.key);
      continue;
    }
    UnitDef def = make_unit(loc, std::string(row.name), std::string(row.base), factor_of(row), row.key);
    std::vector<UnitDef> made;
    if (row.expansions & kSi)
      for (const Prefix& p : si_prefixes()) made.push_back(with_prefix(loc, def, p, 10));
    if (row.expansions & kBinary)
      for (const Prefix& p : binary_prefixes()) made.push_back(with_prefix(loc, def, p, 1024));
    made.push_back(std::move(def));
    for (const UnitDef& u : made) register_unit(units, factors, u);
    if (row.expansions & kPowers) lengths.insert(lengths.end(), made.begin(), made.end());
  }
  if (!lengths.empty()) flush_powers(loc, units, factors, lengths);
}

}  // namespace ravix::units
