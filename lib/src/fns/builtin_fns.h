#pragma once
// The calculator's built-in functions and constants.

#include "fns/func_registry.h"
#include "pipeline/eval_context.h"
#include "tz/zone_catalog.h"

namespace ravix::fns {

// The 21 functions with their fixed words (not localized).
void register_functions(FuncRegistry& registry, const tz::ZoneCatalog& zones);

// pi, π, e and r as ordinary variables: an assignment may overwrite them.
void register_constants(pipeline::Store& store);

}  // namespace ravix::fns
