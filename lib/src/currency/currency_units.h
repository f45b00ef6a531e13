#pragma once
// Applying a rates document: every rate becomes an entry of the calculator's
// global store and every code a currency unit with its words and format.

#include <string_view>
#include <vector>

#include "currency/rates_document.h"
#include "locale/localizer.h"
#include "pipeline/eval_context.h"
#include "units/unit_manager.h"

namespace ravix::currency {


// A later rate of the same code replaces the earlier one.
void apply_rates(const std::vector<Rate>& rates, const locale::Localizer& localizer, units::UnitManager& units,
                 pipeline::Store& global_store);

}  // namespace ravix::currency
