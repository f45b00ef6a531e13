#include "units/catalogue.h"

#include "units/prepared_catalogue.h"
#include "units/percent.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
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
  kSiUp = 8,    // only the SI prefixes from deca up (kWh, MeV: a milli-electronvolt
                // is below the decimal resolution once made coherent)
  kNoFold = 16, // no lower-case forms of its symbols: mA, cA, dA would read "ma", "ca",
                // "da", words of prose (see FoldedSymbols)
};

enum class RowKind { Unit, Aliases };

struct Row {
  RowKind kind;
  std::string_view name;    // Aliases: the existing unit the words lead to
  std::string_view key;     // localization key
  std::string_view base;
  std::string_view factor;  // exact decimal text ...
  int64_t divisor;          // ... divided by this (a factor with no finite decimal: degree, point, ping)
  uint8_t expansions;
  std::string_view source = {};  // where the factor is defined (for the rows added with derived units)
};

constexpr Row unit(std::string_view name, std::string_view key, std::string_view base, std::string_view factor,
                   uint8_t expansions = kPlain, int64_t divisor = 1) {
  return Row{RowKind::Unit, name, key, base, factor, divisor, expansions};
}

// A unit defined by a published definition; `base` may be a compound of
// units in their canonical text (see compound_unit.h).
constexpr Row defined(std::string_view name, std::string_view key, std::string_view base, std::string_view factor,
                      uint8_t expansions, std::string_view source) {
  return Row{RowKind::Unit, name, key, base, factor, 1, expansions, source};
}

constexpr Row aliases(std::string_view name, std::string_view key) {
  return Row{RowKind::Aliases, name, key, {}, {}, 1, kPlain};
}

// Registration order matters: a word two units claim stays with the first.
constexpr auto kCatalogueRows = std::to_array<Row>({
    unit("m", "meter", "m", "1", kSi | kPowers),
    unit("inch", "inch", "m", "0.0254", kPowers),
    unit("ft", "foot", "m", "0.3048", kPowers),
    unit("yd", "yard", "m", "0.9144", kPowers),
    unit("mile", "mile", "m", "1609.344", kPowers),
    // a seventy-second of an inch, to the 28 places the number type holds
    unit("point", "point", "inch", "1", kPlain, 72),
    unit("cable", "cable", "m", "185.2"),  // a tenth of the international nautical mile
    unit("league", "league", "m", "4828.032"),
    unit("furlong", "furlong", "m", "201.168"),
    unit("nmile", "nautical_mile", "m", "1852"),  // international nautical mile (NIST SP 811 B.8)
    unit("chain", "chain", "m", "20.1168"),
    unit("acre", "acre", "m2", "4046.8564224"),  // 43560 ft² (NIST Handbook 44 C)
    unit("hectare", "hectare", "m2", "10000"),
    unit("are", "are", "m2", "100"),
    unit("ping", "ping", "m2", "400", kPlain, 121),  // (20/11 m)², the Taiwanese and Japanese tsubo
    unit("litre", "litre", "m3", "0.001", kSi),
    // US customary volumes, exact (NIST Handbook 44 C: gallon = 231 in³)
    unit("cup", "cup", "m3", "0.0002365882365"),
    unit("quart", "quart", "m3", "0.000946352946"),
    unit("pint", "pint", "m3", "0.000473176473"),
    unit("gallon", "gallon", "m3", "0.003785411784"),
    unit("tablespoon", "tablespoon", "m3", "0.00001478676478125"),
    unit("teaspoon", "teaspoon", "m3", "0.00000492892159375"),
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
    // Everything below came later and is registered after the units above,
    // so that none of it takes a word those units already had.
    aliases("kbyte", "kilobyte"),  // "KB": the meaning everyone uses
    // bit rates are written with "bit" as the symbol (Mbit/s)
    aliases("kbit", "kilobit"),
    aliases("Mbit", "megabit"),
    aliases("Gbit", "gigabit"),
    aliases("Tbit", "terabit"),
    defined("ampere", "ampere", "ampere", "1", kSi | kNoFold, "SI brochure 2.3.1: base unit of electric current"),
    defined("newton", "newton", "kgram*m*sec^-2", "1", kSi, "SI brochure table 4: N = kg m s^-2"),
    defined("joule", "joule", "kgram*m2*sec^-2", "1", kSi, "SI brochure table 4: J = N m = kg m^2 s^-2"),
    defined("watt", "watt", "kgram*m2*sec^-3", "1", kSi, "SI brochure table 4: W = J/s = kg m^2 s^-3"),
    defined("pascal", "pascal", "kgram*m^-1*sec^-2", "1", kSi, "SI brochure table 4: Pa = N/m^2"),
    defined("hertz", "hertz", "sec^-1", "1", kSi, "SI brochure table 4: Hz = s^-1"),
    defined("volt", "volt", "kgram*m2*sec^-3*ampere^-1", "1", kSi, "SI brochure table 4: V = W/A"),
    defined("ohm", "ohm", "kgram*m2*sec^-3*ampere^-2", "1", kSi, "SI brochure table 4: ohm = V/A"),
    defined("coulomb", "coulomb", "ampere*sec", "1", kSi, "SI brochure table 4: C = A s"),
    defined("calorie", "calorie", "joule", "4.184", kSiUp, "NIST SP 811 B.8: calorie (thermochemical) = 4.184 J"),
    defined("watthour", "watt_hour", "joule", "3600", kSiUp, "NIST SP 811 B.8: watt hour = 3600 J"),
    defined("electronvolt", "electronvolt", "joule", "0.0000000000000000001602176634", kSiUp,
            "SI brochure table 8: eV = 1.602176634e-19 J (exact since 2019)"),
    defined("btu", "btu", "joule", "1055.05585262", kPlain, "NIST SP 811 B.8: British thermal unit (IT) = 1055.05585262 J"),
    defined("bar", "bar", "pascal", "100000", kSi, "NIST SP 811 B.8: bar = 1e5 Pa"),
    defined("atm", "atmosphere", "pascal", "101325", kPlain, "NIST SP 811 B.8: standard atmosphere = 101325 Pa"),
    // pound-force (0.45359237 kg x 9.80665 m/s^2) per square inch
    defined("psi", "psi", "newton*inch^-2", "4.4482216152605", kPlain,
            "NIST SP 811 B.8: lbf = 4.4482216152605 N; psi = lbf/in^2"),
    defined("mmhg", "mmhg", "pascal", "133.322387415", kPlain,
            "NIST SP 811 B.8: conventional mmHg = 13.5951 g/cm^3 x 1 mm x 9.80665 m/s^2"),
    defined("mph", "mile_per_hour", "mile*hr^-1", "1", kPlain, "NIST SP 811 B.8: mile per hour"),
    defined("kph", "kilometre_per_hour", "km*hr^-1", "1", kPlain, "SI brochure: km/h"),
    defined("knot", "knot", "m*hr^-1", "1852", kPlain, "NIST SP 811 B.8: knot = 1852 m/h (international nautical mile)"),
    defined("au", "astronomical_unit", "m", "149597870700", kPlain, "SI brochure table 8 (IAU 2012 B2): au = 149597870700 m"),
    defined("lightyear", "light_year", "m", "9460730472580800", kPlain,
            "IAU: light in vacuum for one Julian year, 299792458 m/s x 31557600 s"),
    defined("parsec", "parsec", "au", "206264.8062470963551564733573", kSiUp,
            "IAU 2015 B2: pc = 648000/pi au (28 digits)"),
    defined("ton", "short_ton", "pound", "2000", kPlain, "NIST SP 811 B.8: ton (short) = 2000 lb"),
    defined("longton", "long_ton", "pound", "2240", kPlain, "NIST SP 811 B.8: ton (long) = 2240 lb"),
    defined("thou", "thou", "inch", "0.001", kPlain, "NIST SP 811 B.8: mil (thou) = 0.001 in"),
    defined("grain", "grain", "gram", "0.06479891", kPlain, "NIST SP 811 B.8: grain = 64.79891 mg"),
    defined("troyounce", "troy_ounce", "grain", "480", kPlain, "NIST SP 811 B.8: ounce (troy) = 480 gr"),
    // Units people name in everyday questions.
    defined("floz", "fluid_ounce", "m3", "0.0000295735295625", kPlain,
            "NIST Handbook 44 C: fluid ounce (US) = 1/128 gal = 29.5735295625 mL"),
    defined("galimp", "imperial_gallon", "m3", "0.00454609", kPlain, "NIST SP 811 B.8: gallon (Imperial) = 4.54609 L"),
    defined("qtimp", "imperial_quart", "galimp", "0.25", kPlain, "NIST Handbook 44 C: quart (Imperial) = 1/4 gal"),
    defined("ptimp", "imperial_pint", "galimp", "0.125", kPlain, "NIST Handbook 44 C: pint (Imperial) = 1/8 gal"),
    defined("gillimp", "imperial_gill", "galimp", "0.03125", kPlain, "NIST Handbook 44 C: gill (Imperial) = 1/32 gal"),
    defined("flozimp", "imperial_fluid_ounce", "galimp", "0.00625", kPlain,
            "NIST Handbook 44 C: fluid ounce (Imperial) = 1/160 gal = 28.4130625 mL"),
    defined("hp", "horsepower", "watt", "745.69987158227022", kPlain,
            "NIST SP 811 B.8: horsepower (550 ft lbf/s) = 550 x 0.3048 x 4.4482216152605 W"),
    defined("metrichp", "metric_horsepower", "watt", "735.49875", kPlain,
            "NIST SP 811 B.8: horsepower, metric = 75 kgf m/s = 735.49875 W"),
    defined("kbps", "kilobit_per_second", "kbit*sec^-1", "1", kPlain, "IEC 80000-13: kbit/s"),
    defined("Mbps", "megabit_per_second", "Mbit*sec^-1", "1", kPlain, "IEC 80000-13: Mbit/s"),
    defined("Gbps", "gigabit_per_second", "Gbit*sec^-1", "1", kPlain, "IEC 80000-13: Gbit/s"),
    defined("mpg", "mile_per_gallon", "mile*gallon^-1", "1", kPlain, "NIST SP 811 B.8: mile per gallon (U.S.)"),
    defined("mpgimp", "mile_per_imperial_gallon", "mile*galimp^-1", "1", kPlain, "mile per gallon (Imperial)"),
    defined("lp100km", "litre_per_100_km", "litre*km^-1", "0.01", kPlain, "SI brochure: L/(100 km)"),
    defined("lbf", "pound_force", "newton", "4.4482216152605", kPlain, "NIST SP 811 B.8: pound-force = 4.4482216152605 N"),
    defined("kgf", "kilogram_force", "newton", "9.80665", kPlain, "NIST SP 811 B.8: kilogram-force = 9.80665 N"),
    defined("ozf", "ounce_force", "lbf", "0.0625", kPlain, "NIST SP 811 B.8: ounce-force = lbf/16"),
    defined("therm", "therm", "joule", "105480400", kPlain, "NIST SP 811 B.8: therm (U.S.) = 1.054804e8 J"),
    defined("rod", "rod", "ft", "16.5", kPlain, "NIST Handbook 44 C: rod = 16.5 ft"),
    defined("fathom", "fathom", "ft", "6", kPlain, "NIST Handbook 44 C: fathom = 6 ft"),
    defined("link", "link", "ft", "0.66", kPlain, "NIST Handbook 44 C: link (Gunter's) = 0.66 ft"),
    defined("fortnight", "fortnight", "day", "14", kPlain, "NIST SP 811 B.8: fortnight = 14 d"),
    // No prefixed forms: "PT", "ET" and "MT" are time zones people write.
    defined("tesla", "tesla", "kgram*sec^-2*ampere^-1", "1", kPlain, "SI brochure table 4: T = Wb/m^2 = kg s^-2 A^-1"),
    defined("mtesla", "millitesla", "tesla", "0.001", kPlain, "SI brochure: mT"),
    defined("utesla", "microtesla", "tesla", "0.000001", kPlain, "SI brochure: uT"),
    defined("weber", "weber", "kgram*m2*sec^-2*ampere^-1", "1", kPlain, "SI brochure table 4: Wb = V s = kg m^2 s^-2 A^-1"),
    defined("gauss", "gauss", "tesla", "0.0001", kPlain, "NIST SP 811 B.8: gauss = 1e-4 T"),
    defined("maxwell", "maxwell", "weber", "0.00000001", kPlain, "NIST SP 811 B.8: maxwell = 1e-8 Wb"),
    // A turn each minute; converted to an angular speed with the turn's 2 pi rad.
    defined("rpm", "revolution_per_minute", "min^-1", "1", kPlain, "NIST SP 811 B.8: revolution per minute"),
    defined("ppm", "ppm", "", "0.000001", kPlain, "NIST SP 811 7.10.3: parts per million, 1e-6"),
    defined("ppb", "ppb", "", "0.000000001", kPlain, "NIST SP 811 7.10.3: parts per billion, 1e-9"),
    defined("barn", "barn", "m2", "0.0000000000000000000000000001", kPlain, "SI brochure table 8: b = 1e-28 m^2"),
    defined("angstrom", "angstrom", "m", "0.0000000001", kPlain, "SI brochure table 8: angstrom = 1e-10 m"),
});

// The rows as the program holds them: their texts packed into one array at
// compile time, as offsets. A table of views needs each of its pointers
// relocated when the program is loaded, which writes (and so copies) every
// page of it at every start, and only a catalogue built from a locale file
// reads these rows.
struct PackedText {
  uint32_t at;
  uint32_t size;
};
struct PackedRow {
  RowKind kind;
  PackedText name, key, base, factor, source;
  int64_t divisor;
  uint8_t expansions;
};

constexpr size_t catalogue_text_size() {
  size_t n = 0;
  for (const Row& r : kCatalogueRows) n += r.name.size() + r.key.size() + r.base.size() + r.factor.size() + r.source.size();
  return n;
}

struct PackedCatalogue {
  std::array<char, catalogue_text_size()> text;
  std::array<PackedRow, kCatalogueRows.size()> rows;
};

constexpr PackedCatalogue pack_catalogue() {
  PackedCatalogue out{};
  size_t at = 0;
  const auto place = [&](std::string_view s) {
    const PackedText placed{static_cast<uint32_t>(at), static_cast<uint32_t>(s.size())};
    for (char c : s) out.text[at++] = c;
    return placed;
  };
  for (size_t i = 0; i < kCatalogueRows.size(); ++i) {
    const Row& r = kCatalogueRows[i];
    out.rows[i] = PackedRow{r.kind, place(r.name), place(r.key), place(r.base), place(r.factor), place(r.source),
                            r.divisor, r.expansions};
  }
  return out;
}

constexpr PackedCatalogue kCatalogue = pack_catalogue();

Row unpack(const PackedRow& p) {
  const auto text = [](PackedText t) { return std::string_view(kCatalogue.text.data() + t.at, t.size); };
  return Row{p.kind, text(p.name), text(p.key), text(p.base), text(p.factor), p.divisor, p.expansions, text(p.source)};
}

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

// Symbols typed in the wrong case: "ml" for mL, "kw" for kW. The prefix
// keeps its case (m is milli, M mega); the letters of the unit's own symbol
// may be written in lower case. A folded form becomes a word only when one
// unit has it and no unit has it already as a word of its own, so "kb"
// stays the kilobit. Only the prefixes people use with such symbols fold:
// the others would make words of prose ("al" for the attolitre, "an" for
// the attonewton).
class FoldedSymbols {
  static constexpr std::array<std::string_view, 9> kFoldingPrefixes = {"n", "µ", "m", "c", "d", "k", "M", "G", "T"};

 public:
  // `unit` was made from a unit whose display format is `own_format`
  // (itself, or the unprefixed unit it was prefixed from).
  void note(const UnitDef& unit, std::string_view own_format) {
    if (own_format.find_first_of(" .%0123456789") != std::string_view::npos) return;
    std::string folded = unit.format;
    if (folded.size() < 2 || !folded.ends_with(own_format)) return;
    for (size_t i = folded.size() - own_format.size(); i < folded.size(); ++i)
      if (folded[i] >= 'A' && folded[i] <= 'Z') folded[i] = static_cast<char>(folded[i] - 'A' + 'a');
    if (folded == unit.format) return;
    const std::string_view prefix = std::string_view(folded).substr(0, folded.size() - own_format.size());
    if (!prefix.empty() && std::find(kFoldingPrefixes.begin(), kFoldingPrefixes.end(), prefix) == kFoldingPrefixes.end())
      return;
    auto [it, fresh] = candidates_.try_emplace(folded, unit.name);
    if (!fresh) it->second.clear();  // two units: neither
  }
  void register_words(UnitManager& units) const {
    for (const auto& [word, name] : candidates_)
      if (!name.empty()) units.add_words(name, {word});
  }

 private:
  std::map<std::string, std::string> candidates_;  // ordered: the same tables every build
};

}  // namespace

void register_unit(UnitManager& units, UnitFactors& factors, const UnitDef& unit) {
  factors.set(unit.name, unit.base, unit.factor);
  auto has_slash = [](const std::vector<std::string>& words) {
    return std::any_of(words.begin(), words.end(), [](const std::string& w) { return w.find('/') != std::string::npos; });
  };
  const model::Priority priority = has_slash(unit.variants) || has_slash(unit.builtin_variants)
                               ? model::priority::kUnitWithOperator
                               : model::priority::kUnit;
  units.register_entry(UnitEntry{unit.name, unit.local_format.value_or(unit.format), priority}, unit.variants,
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
  units.register_entry(UnitEntry{std::string(kPercent), std::string(kPercent), model::priority::kUnit}, loc.variants("percent.variants"));

  std::vector<UnitDef> lengths;  // awaiting their area and volume units
  FoldedSymbols folded;
  for (const PackedRow& packed : kCatalogue.rows) {
    const Row row = unpack(packed);
    if (!(row.expansions & kPowers) && !lengths.empty()) flush_powers(loc, units, factors, lengths);
    if (row.kind == RowKind::Aliases) {
      register_aliases(loc, units, row.name, row.key);
      continue;
    }
    UnitDef def = make_unit(loc, std::string(row.name), std::string(row.base), factor_of(row), row.key);
    std::vector<UnitDef> made;
    if (row.expansions & (kSi | kSiUp))
      for (const Prefix& p : si_prefixes())
        if ((row.expansions & kSi) || p.exponent > 0) made.push_back(with_prefix(loc, def, p, 10));
    if (row.expansions & kBinary)
      for (const Prefix& p : binary_prefixes()) made.push_back(with_prefix(loc, def, p, 1024));
    made.push_back(std::move(def));
    for (const UnitDef& u : made) {
      register_unit(units, factors, u);
      if (!(row.expansions & kNoFold)) folded.note(u, made.back().format);
    }
    if (row.expansions & kPowers) lengths.insert(lengths.end(), made.begin(), made.end());
  }
  if (!lengths.empty()) flush_powers(loc, units, factors, lengths);
  folded.register_words(units);
}

}  // namespace ravix::units
