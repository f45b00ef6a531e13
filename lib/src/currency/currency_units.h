#pragma once
// Applying a rates document: every rate goes into the calculator's rate
// table and every code becomes a currency unit with its words and format.

#include <string>
#include <string_view>
#include <vector>

#include "currency/rate_table.h"
#include "currency/rates_document.h"
#include "locale/localizer.h"
#include "units/unit_manager.h"

namespace ravix::currency {

// A later rate of the same code replaces the earlier one.
void apply_rates(const std::vector<Rate>& rates, const locale::Localizer& localizer, units::UnitManager& units,
                 RateTable& table);

// Every currency of the vocabulary that the table does not know yet becomes
// a currency unit without a rate, in byte order of the codes: after the
// documents, so that their codes keep the words they claimed first.
void add_unpriced_currencies(const locale::Localizer& localizer, units::UnitManager& units, RateTable& table);

// "EUR.variants" gives "EUR" (three capital letters); any other key nothing.
std::string_view currency_code_of_key(std::string_view key);
// The length of every key that names a currency.
inline constexpr size_t kCurrencyKeySize = 3 + std::string_view(".variants").size();

}  // namespace ravix::currency
