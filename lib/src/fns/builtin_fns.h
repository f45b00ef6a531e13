#pragma once
// The calculator's built-in functions and constants.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fns/func_registry.h"
#include "tz/zone_catalog.h"
#include "units/unit_arithmetic.h"
#include "units/unit_factors.h"

namespace ravix::text {
struct PreparedDetector;
}  // namespace ravix::text

namespace ravix::fns {

// Every built-in function, one row each, in registration order.
std::span<const FuncDef> builtin_functions();

// The functions with their fixed words (not localized). The date functions
// read the clock in `zones`; the trigonometric ones read angle units from
// `factors` (absent: every argument is in radians); roots take the root of
// their argument's unit through `arithmetic` (absent: the unit stays).
void register_functions(FuncRegistry& registry, const tz::ZoneCatalog& zones,
                        std::shared_ptr<const units::UnitFactors> factors = nullptr,
                        std::shared_ptr<const units::UnitArithmetic> arithmetic = nullptr);

// pi, π, tau, τ, phi, φ, e and r, with their values: the calculator makes
// them ordinary variables, which an assignment may overwrite.
std::vector<std::pair<std::string, model::Value>> constants();

// The constants' numbers, one for each row of their tables (a name's twin
// has a row of its own), parsed from their digits; nothing for digits the
// number type cannot read.
std::vector<std::optional<Decimal>> constant_numbers();
// The same, parsed when the library is built (every row read); empty in
// the program that prepares them.
std::span<const Decimal> prepared_constant_numbers();

// The constants' names entered into a phrase detector as a table of
// variables enters them (pipeline::VariableTable::Shared::set), prepared
// when the library is built: they are the same in every language.
const text::PreparedDetector* prepared_constant_words();

}  // namespace ravix::fns
