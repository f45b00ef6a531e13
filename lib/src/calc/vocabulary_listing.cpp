/*
 * Builds the vocabulary listing for one kind at a time by reading the calculator's registries:
 * units from the unit manager, functions from the function registry's words, constants from the
 * calculator's variables, currencies from the localizer tables plus currency unit entries, zones
 * from the system zone catalogue, and operator, scale and representation words from their
 * detectors. Most lists invert a detector's word→value map with words_by_value and put an entry's
 * own name first with name_first. dimension_name matches a dimension against a fixed table of
 * named quantities that is built once on first use. Every other list is computed afresh on each
 * call.
 */
#include "calc/vocabulary_listing.h"

#include <algorithm>
#include <map>

#include "calc/assembly.h"
#include "currency/currency_units.h"
#include "model/extraction_priority.h"
#include "text/case_fold.h"
#include "tz/zone_catalog.h"
#include "tz/zone_cities.h"

namespace ravix::calc {

namespace {

using units::Dimension;

struct NamedDimension {
  Dimension dimension;
  std::string_view name;
};

// Base dimensions are composed into the derived quantities of the table below.
constexpr Dimension L = Dimension::of(Dimension::Length), M = Dimension::of(Dimension::Mass),
                    T = Dimension::of(Dimension::Time), I = Dimension::of(Dimension::Current);

// Built once as a function-local static, so the language makes its first initialization
// thread-safe. Derived rows are products of powers. For example, energy is M·L²·T⁻², power is
// M·L²·T⁻³, and voltage is power/I = M·L²·T⁻³·I⁻¹. Dimension() is the dimensionless row, listed as
// "number".
const std::vector<NamedDimension>& named_dimensions() {
  static const std::vector<NamedDimension> table = [] {
    const Dimension energy = M.times(L.pow(2)).over(T.pow(2));
    const Dimension power = energy.over(T);
    return std::vector<NamedDimension>{
        {Dimension(), "number"},
        {L, "length"},
        {L.pow(2), "area"},
        {L.pow(3), "volume"},
        {M, "mass"},
        {T, "time"},
        {I, "electric current"},
        {Dimension::of(Dimension::Temperature), "temperature"},
        {Dimension::of(Dimension::Amount), "amount of substance"},
        {Dimension::of(Dimension::Luminosity), "luminous intensity"},
        {Dimension::of(Dimension::Data), "data"},
        {Dimension::of(Dimension::Data).over(T), "data rate"},
        {Dimension::of(Dimension::Angle), "angle"},
        {Dimension::of(Dimension::Currency), "money"},
        {L.over(T), "speed"},
        {L.over(T.pow(2)), "acceleration"},
        {T.pow(-1), "frequency"},
        {M.times(L).over(T.pow(2)), "force"},
        {energy, "energy"},
        {power, "power"},
        {M.over(L).over(T.pow(2)), "pressure"},
        {I.times(T), "electric charge"},
        {power.over(I), "voltage"},
        {power.over(I.pow(2)), "resistance"},
        {M.over(L.pow(3)), "density"},
        {L.pow(3).over(T), "flow"},
    };
  }();
  return table;
}

// The display format without the number's place ("$%@" shows as "$").
std::string symbol_of(std::string format) {
  // Every "%@" is erased and the surrounding spaces are trimmed, so "%@ kg" becomes "kg". A format
  // holding only the placeholder and spaces gives an empty symbol.
  for (size_t at; (at = format.find("%@")) != std::string::npos;) format.erase(at, 2);
  const size_t first = format.find_first_not_of(' '), last = format.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : format.substr(first, last - first + 1);
}

// What a whole word reads as in `detector`, if anything.
std::optional<std::string_view> reads_as(const text::PhraseDetector& detector, std::string_view word) {
  // Only a match covering the whole word counts; a phrase matching just part of it is passed over.
  // The first whole match's value is returned.
  for (const text::PhraseMatch& m : detector.detect(text::Substr{word, 0, word.size()}))
    if (m.substr.start == 0 && m.substr.len == word.size()) return m.value;
  return std::nullopt;
}

// Word -> value of a detector, inverted: value -> its words, sorted.
std::map<std::string, std::vector<std::string>, std::less<>> words_by_value(const text::PhraseDetector& detector) {
  // The transparent comparator lets callers find by string_view without building a string. Being a
  // map, the result comes out ordered by value.
  std::map<std::string, std::vector<std::string>, std::less<>> out;
  detector.for_each([&](std::string_view phrase, std::string_view value) {
    // Empty phrases are skipped so no entry lists an empty word.
    if (!phrase.empty()) out[std::string(value)].emplace_back(phrase);
  });
  for (auto& [value, words] : out) {
    std::sort(words.begin(), words.end());
    // Sorting first lets unique drop the duplicate words that several phrases can give for one
    // value.
    words.erase(std::unique(words.begin(), words.end()), words.end());
  }
  return out;
}

// The entry's own name first when it is one of its words: it is the word
// the vocabulary is written around.
std::vector<std::string> name_first(std::string_view name, std::vector<std::string> words) {
  auto at = std::find(words.begin(), words.end(), name);
  // The rotate moves only the name to the front and keeps the others in sorted order:
  // {"lb","lbs","pound"} with name "pound" becomes {"pound","lb","lbs"}.
  if (at != words.end()) std::rotate(words.begin(), at, at + 1);
  return words;
}

std::vector<VocabularyEntry> list_units(const Calculator::Impl& calc) {
  const Registries& reg = *calc.registries;
  auto words = words_by_value(reg.units->detector());
  std::vector<VocabularyEntry> out;
  reg.units->for_each_entry([&](const units::UnitEntry& e) {
    // Currency units are left to list_currencies.
    if (e.currency) return;
    VocabularyEntry entry{std::string(e.name), symbol_of(std::string(e.format)), "", {}};
    // "about" stays empty when the unit system cannot resolve the entry's name.
    if (auto resolved = reg.unit_arithmetic->system().resolve(e.name)) entry.about = dimension_name(resolved->dimension);
    if (auto it = words.find(e.name); it != words.end()) entry.words = name_first(e.name, it->second);
    out.push_back(std::move(entry));
  });
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return out;
}

std::string argument_count(const fns::FuncDef& def) {
  // Examples of the text produced: min 1 and variadic give "1 or more arguments", min 1 and max 2
  // give "1 to 2 arguments", min and max both 1 give "1 argument".
  if (def.max_args == fns::kVariadic) return std::to_string(def.min_args) + " or more arguments";
  std::string n = std::to_string(def.min_args);
  if (def.max_args != def.min_args) n.append(" to ").append(std::to_string(def.max_args));
  return n + (def.max_args == 1 ? " argument" : " arguments");
}

std::vector<VocabularyEntry> list_functions(const Calculator::Impl& calc) {
  const Registries& reg = *calc.registries;
  std::vector<VocabularyEntry> out;
  // Entries come in the map's order, by name. A value that names no registered definition is
  // dropped.
  for (auto& [name, words] : words_by_value(reg.functions->words())) {
    const fns::FuncDef* def = reg.functions->find(name);
    if (!def) continue;
    std::string about = argument_count(*def);
    if (def->call_only) about.append(", written as a call: ").append(name).append("(…)");
    out.push_back({name, "", std::move(about), name_first(name, words)});
  }
  return out;
}

std::vector<VocabularyEntry> list_constants(const Calculator::Impl& calc) {
  // Names of the same value are one constant (pi and π).
  std::map<std::string, VocabularyEntry> by_value;
  // Constants are grouped by the text they show: number plus unit. Names whose shown value is
  // equal become one entry.
  for (const auto& [name, value] : calc.constants.vars()) {
    std::string about = value.number() ? value.number()->to_string() : "";
    // The unit as an answer writes it (m³/(kg·s²)), not its internal name.
    LineResult shown;
    calc.describe_value(value, shown, true);
    if (shown.unit_display && !shown.unit_display->empty()) about.append(" ").append(*shown.unit_display);
    else if (auto unit = value.unit()) about.append(" ").append(*unit);
    // The first name with this text creates the entry; later ones only add their name.
    VocabularyEntry& e = by_value[about];
    e.about = about;
    e.words.emplace_back(name);
  }
  std::vector<VocabularyEntry> out;
  for (auto& [about, e] : by_value) {
    std::sort(e.words.begin(), e.words.end());
    // The name to type is the first one in plain ASCII; another spelling
    // (π) is its symbol.
    auto ascii = std::find_if(e.words.begin(), e.words.end(), [](const std::string& w) {
      return std::all_of(w.begin(), w.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    });
    e.name = ascii != e.words.end() ? *ascii : e.words.front();
    // The symbol is the first other name in sorted order: {"pi","π"} gives name "pi" and symbol
    // "π". A constant with a single name gets no symbol.
    for (const std::string& w : e.words)
      if (w != e.name && e.symbol.empty()) e.symbol = w;
    e.words = name_first(e.name, std::move(e.words));
    out.push_back(std::move(e));
  }
  // The map ordered entries by their shown value, so they are re-sorted by name.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return out;
}

std::vector<VocabularyEntry> list_currencies(const Calculator::Impl& calc) {
  const Registries& reg = *calc.registries;
  const locale::Localizer& loc = *reg.localizer;
  std::vector<std::string> codes;
  // Only keys that currency_code_of_key maps to a code contribute, from both the built-in and the
  // locale table.
  auto collect = [&](std::string_view key, std::string_view) {
    if (std::string_view code = currency::currency_code_of_key(key); !code.empty()) codes.emplace_back(code);
  };
  loc.builtin().table().for_each(collect);
  loc.locale().table().for_each(collect);
  // Codes a rates document brought that the vocabulary has no words for.
  reg.units->for_each_entry([&](const units::UnitEntry& e) {
    if (e.currency) codes.emplace_back(e.name);
  });
  // Each code is kept once, even when several tables give it, and the codes come out in code
  // order.
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  std::vector<VocabularyEntry> out;
  for (const std::string& code : codes) {
    // The words a currency is registered with, less those another unit
    // already had: the first registration of a word keeps it.
    std::vector<std::string> candidates{code, text::to_lower(code)};
    for (std::string& v : loc.variants(code + ".variants")) candidates.push_back(std::move(v));
    std::vector<std::string> words;
    for (const std::string& w : candidates) {
      // A candidate is kept when the unit detector reads it as nothing or as this same code, and
      // only once.
      const std::optional<std::string_view> now = reads_as(reg.units->detector(), w);
      if ((!now || *now == code) && std::find(words.begin(), words.end(), w) == words.end()) words.push_back(w);
    }
    // Everything after the first kept word is sorted. That first word is the code itself whenever
    // the detector reads the code as this currency or as nothing.
    std::sort(words.begin() + 1, words.end());
    // The symbol comes from the code's ".format" string, or is the code itself when the localizer
    // has none.
    out.push_back({code, symbol_of(loc.get(code + ".format").value_or(code)), "money", std::move(words)});
  }
  return out;
}

std::vector<VocabularyEntry> list_zones(const Calculator::Impl& calc) {
  const tz::ZoneCatalog& zones = tz::ZoneCatalog::system();
  std::map<std::string_view, std::vector<std::string>> cities;
  // City words are grouped by the zone they name, in the order zone_cities gives them.
  for (const tz::ZoneCity& c : tz::zone_cities(zones, vocabulary_word(calc.registries))) cities[c.zone].push_back(c.word);
  std::vector<VocabularyEntry> out;
  // UTC is placed first; the loop skips it and the sort starts after it, so it stays at the head.
  out.push_back({"UTC", "", "zone", {"UTC"}});
  for (std::string_view name : zones.names()) {
    if (name == "UTC") continue;
    VocabularyEntry e{std::string(name), "", "zone", {std::string(name)}};
    // City words follow the zone's own name.
    if (auto it = cities.find(name); it != cities.end()) e.words.insert(e.words.end(), it->second.begin(), it->second.end());
    out.push_back(std::move(e));
  }
  std::sort(out.begin() + 1, out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return out;
}

std::vector<VocabularyEntry> list_words(const Calculator::Impl& calc) {
  const Registries& reg = *calc.registries;
  std::vector<VocabularyEntry> out;
  auto add = [&](const text::PhraseDetector& detector, std::string_view about) {
    // Each detector value becomes one entry. The groups come out as operators, then scales, then
    // representations, each group in value order.
    for (auto& [value, words] : words_by_value(detector)) out.push_back({value, "", std::string(about), name_first(value, words)});
  };
  add(reg.operators->detector(), "operator");
  add(reg.scales->detector(), "scale");
  add(*reg.repr_words, "representation");
  return out;
}

}  // namespace

// A linear scan that takes the first equal row of the table. A dimension with no named row falls
// back to Dimension::to_string.
std::string dimension_name(const Dimension& d) {
  for (const NamedDimension& n : named_dimensions())
    if (n.dimension == d) return std::string(n.name);
  return d.to_string();
}

std::vector<VocabularyEntry> list_vocabulary(const Calculator::Impl& calc, VocabularyKind kind) {
  switch (kind) {
    case VocabularyKind::Units: return list_units(calc);
    case VocabularyKind::Functions: return list_functions(calc);
    case VocabularyKind::Constants: return list_constants(calc);
    case VocabularyKind::Currencies: return list_currencies(calc);
    case VocabularyKind::Zones: return list_zones(calc);
    case VocabularyKind::Words: return list_words(calc);
  }
  // Reached only for a value outside the enumerators, which gives an empty list.
  return {};
}

}  // namespace ravix::calc
