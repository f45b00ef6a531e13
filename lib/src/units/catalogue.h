#pragma once
// The unit catalogue: every unit of measure the calculator knows, entered
// into the unit registry (words, formats) and the factor table.

#include <string_view>

#include "locale/localizer.h"
#include "units/unit_def.h"
#include "units/unit_factors.h"
#include "units/unit_manager.h"

namespace ravix::units {


// Factor into the table; words (locale, then built-in) unchanged into the
// registry, first registration of a word winning; then the entry.
void register_unit(UnitManager& units, UnitFactors& factors, const UnitDef& unit);

// The words of `key` + ".variants", normalised, as further words of the
// existing unit `name`.
void register_aliases(const locale::Localizer& loc, UnitManager& units, std::string_view name, std::string_view key);

// The percent sign, then all factor units. The order decides which unit
// keeps a word that two units claim ("ft" is the foot, "ct" the centi-tonne).
void build_catalogue(const locale::Localizer& loc, UnitManager& units, UnitFactors& factors);

// The catalogue of build_catalogue, from the prepared tables when the
// localizer has no locale words (the same result, without building it).
void register_catalogue(const locale::Localizer& loc, UnitManager& units, UnitFactors& factors);

}  // namespace ravix::units
