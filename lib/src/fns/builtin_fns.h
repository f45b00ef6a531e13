#pragma once
// The calculator's built-in functions and constants.

#include <string>
#include <utility>
#include <vector>

#include "fns/func_registry.h"
#include "tz/zone_catalog.h"

namespace ravix::fns {

// The 21 functions with their fixed words (not localized).
void register_functions(FuncRegistry& registry, const tz::ZoneCatalog& zones);

// pi, π, e and r, with their values: the calculator makes them ordinary
// variables, which an assignment may overwrite.
std::vector<std::pair<std::string, model::Value>> constants();

}  // namespace ravix::fns
