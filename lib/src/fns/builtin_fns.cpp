#include "fns/builtin_fns.h"

#include "fns/date_fns.h"
#include "fns/math_fns.h"

namespace ravix::fns {

namespace {

// name, words, fewest and most arguments, implementation, written only as a
// call, also written between its arguments.
constexpr FuncDef kFunctions[] = {
    {"sqrt", {"sqrt", "\u221a"}, 1, 1, math::sqrt},
    {"cbrt", {"cbrt", "\u221b"}, 1, 1, math::cbrt},
    {"log", {"log"}, 1, 2, math::log},
    {"ln", {"ln"}, 1, 1, math::ln},
    {"round", {"round"}, 1, 2, math::round},
    {"ceil", {"ceil"}, 1, 1, math::ceil},
    {"floor", {"floor"}, 1, 1, math::floor},
    {"abs", {"abs"}, 1, 1, math::abs},
    {"sin", {"sin"}, 1, 1, math::sin},
    {"asin", {"asin"}, 1, 1, math::asin},
    {"sinh", {"sinh"}, 1, 1, math::sinh},
    {"cos", {"cos"}, 1, 1, math::cos},
    {"acos", {"acos"}, 1, 1, math::acos},
    {"cosh", {"cosh"}, 1, 1, math::cosh},
    {"tan", {"tan"}, 1, 1, math::tan},
    {"atan", {"atan"}, 1, 1, math::atan},
    {"tanh", {"tanh"}, 1, 1, math::tanh},
    {"now", {"now", "time"}, 0, 0, dates::now},
    {"today", {"today"}, 0, 0, dates::today},
    {"tomorrow", {"tomorrow"}, 0, 0, dates::tomorrow},
    {"yesterday", {"yesterday"}, 0, 0, dates::yesterday},
    {"exp", {"exp"}, 1, 1, math::exp, true},
    {"log2", {"log2"}, 1, 1, math::log2},
    {"log10", {"log10"}, 1, 1, math::log10},
    {"gcd", {"gcd"}, 2, kVariadic, math::gcd},
    {"lcm", {"lcm"}, 2, kVariadic, math::lcm},
    {"min", {"min"}, 1, kVariadic, math::min, true},
    {"max", {"max"}, 1, kVariadic, math::max, true},
    {"atan2", {"atan2"}, 2, 2, math::atan2},
    {"asinh", {"asinh"}, 1, 1, math::asinh},
    {"acosh", {"acosh"}, 1, 1, math::acosh},
    {"atanh", {"atanh"}, 1, 1, math::atanh},
    {"factorial", {"factorial"}, 1, 1, math::factorial},
    {"trunc", {"trunc"}, 1, 1, math::trunc},
    {"sign", {"sign"}, 1, 1, math::sign},
    {"gamma", {"gamma"}, 1, 1, math::gamma},
    {"choose", {"choose", "nCr"}, 2, 2, math::choose, false, true},
    {"permute", {"permute", "nPr"}, 2, 2, math::permute, false, true},
    {"hypot", {"hypot"}, 2, 2, math::hypot},
};

struct Constant {
  std::string_view name;
  std::string_view digits;
};

// pi, tau, phi and e to the full 28 decimals of the number type; r is the
// molar gas constant.
constexpr Constant kConstants[] = {
    {"pi", "3.1415926535897932384626433833"},  {"π", "3.1415926535897932384626433833"},
    {"e", "2.7182818284590452353602874714"},   {"r", "8.3144598"},
    {"tau", "6.2831853071795864769252867666"}, {"τ", "6.2831853071795864769252867666"},
    {"phi", "1.6180339887498948482045868344"}, {"φ", "1.6180339887498948482045868344"},
};

struct PhysicalConstant {
  std::array<std::string_view, 5> names;  // an empty name is no name
  std::string_view value;                 // in scientific notation
  std::string_view unit;                  // the unit's internal name; empty: a plain number
};

// Exact where the SI defines them (c, h, e, k_B, N_A and what follows from
// them), CODATA 2018 otherwise (G, the masses, the permittivity); standard
// gravity is the CGPM's conventional value. The mole is no unit here, so
// N_A is a count and R = N_A k_B is in J/K. Those below 10^-28 (h, ħ, the
// electron mass) are held in the number's wide form with all their digits.
constexpr PhysicalConstant kPhysical[] = {
    {{"c", "speed of light"}, "299792458", "m*sec^-1"},
    {{"h", "planck constant", "planck's constant"}, "6.62607015e-34", "joule*sec"},
    {{"hbar", "\u0127", "reduced planck constant"}, "1.054571817e-34", "joule*sec"},
    {{"elementary charge"}, "1.602176634e-19", "coulomb"},
    {{"k_B", "boltzmann constant", "boltzmann's constant"}, "1.380649e-23", "joule*kelvin^-1"},
    {{"N_A", "avogadro", "avogadro constant", "avogadro's number", "avogadro number"}, "6.02214076e23", ""},
    {{"R", "gas constant", "molar gas constant"}, "8.314462618", "joule*kelvin^-1"},
    {{"G", "gravitational constant"}, "6.67430e-11", "m^3*kgram^-1*sec^-2"},
    {{"g0", "g", "standard gravity"}, "9.80665", "m*sec^-2"},
    {{"electron mass", "m_e"}, "9.1093837015e-31", "kgram"},
    {{"proton mass", "m_p"}, "1.67262192369e-27", "kgram"},
    {{"atomic mass unit", "dalton"}, "1.66053906660e-27", "kgram"},
    {{"vacuum permittivity", "\u03b50", "epsilon0"}, "8.8541878128e-12", "ampere^2*sec^4*kgram^-1*m^-3"},
};

model::Value physical_value(const PhysicalConstant& c, const std::optional<Decimal>& n) {
  if (!n) return model::Value::error(ErrorKind::InvalidNumber);
  model::Value v = model::Value{}.with_number(*n);
  if (!c.unit.empty()) v.set_unit(c.unit);
  return v;
}

}  // namespace

std::span<const FuncDef> builtin_functions() { return kFunctions; }

void register_functions(FuncRegistry& registry, const tz::ZoneCatalog& zones,
                        std::shared_ptr<const units::UnitFactors> factors,
                        std::shared_ptr<const units::UnitArithmetic> arithmetic) {
  registry.lend(&zones, std::move(factors), std::move(arithmetic));
  registry.reserve(std::size(kFunctions));
  // The words are the same in every language: the build entered them.
  if (const text::PreparedDetector* prepared = prepared_function_words()) {
    registry.use_prepared_words(*prepared);
    for (const FuncDef& def : kFunctions) registry.add_without_words(def);
    return;
  }
  size_t words = 0;
  for (const FuncDef& def : kFunctions)
    for (std::string_view word : def.words) words += !word.empty();
  registry.reserve_words(words);
  for (const FuncDef& def : kFunctions) registry.add(def);
}

std::vector<std::optional<Decimal>> constant_numbers() {
  std::vector<std::optional<Decimal>> out;
  out.reserve(std::size(kConstants) + std::size(kPhysical));
  for (const Constant& c : kConstants) out.push_back(Decimal::parse(c.digits));
  for (const PhysicalConstant& c : kPhysical) {
    std::optional<Decimal> n = Decimal::parse_scientific(c.value);
    out.push_back(n ? n : Decimal::parse(c.value));
  }
  return out;
}

std::vector<std::pair<std::string, model::Value>> constants() {
  // Built at every start from the numbers the build parsed (a wide number's
  // parse costs thousands of instructions); parsed here only by the program
  // that prepares them.
  const std::span<const Decimal> prepared = prepared_constant_numbers();
  std::vector<std::optional<Decimal>> parsed;
  if (prepared.size() != std::size(kConstants) + std::size(kPhysical)) parsed = constant_numbers();
  const auto number = [&](size_t row) -> std::optional<Decimal> {
    return parsed.empty() ? std::optional<Decimal>(prepared[row]) : parsed[row];
  };
  std::vector<std::pair<std::string, model::Value>> out;
  for (size_t i = 0; i < std::size(kConstants); ++i) {
    const Constant& c = kConstants[i];
    // The digits are fixed and fit the number type; a name's twin ("pi",
    // "π") follows it.
    if (i > 0 && kConstants[i - 1].digits == c.digits)
      out.emplace_back(std::string(c.name), out.back().second);
    else
      out.emplace_back(std::string(c.name), model::Value{}.with_number(*number(i)));
  }
  for (size_t i = 0; i < std::size(kPhysical); ++i) {
    const PhysicalConstant& c = kPhysical[i];
    const model::Value value = physical_value(c, number(std::size(kConstants) + i));
    for (std::string_view name : c.names)
      if (!name.empty()) out.emplace_back(std::string(name), value);
  }
  return out;
}

}  // namespace ravix::fns
