#pragma once
// The calculator's built-in functions and constants.

#include <memory>

#include "fns/func_registry.h"
#include "pipeline/eval_context.h"
#include "tz/zone_catalog.h"
#include "units/unit_arithmetic.h"

namespace ravix::fns {

// The 21 functions with their fixed words (not localized).
// `arithmetic` gives roots the root of their argument's unit (none: the
// unit stays as it is).
void register_functions(FuncRegistry& registry, const tz::ZoneCatalog& zones,
                        std::shared_ptr<const units::UnitArithmetic> arithmetic = nullptr);

// pi, π, e and r as ordinary variables: an assignment may overwrite them.
void register_constants(pipeline::Store& store);

}  // namespace ravix::fns
