#include "currency/currency_units.h"

#include <algorithm>
#include <array>

#include "model/extraction_priority.h"
#include "text/case_fold.h"
#include "text/phrase_detector.h"

namespace ravix::currency {

namespace {

// Keys under which a computation keeps its own state in the store. A rate
// filed under one of them would replace that state in every computation
// (a code "eval_level" with a large rate turns every line into an error), so
// such codes are not currencies.
constexpr std::array<std::string_view, 4> kContextKeys = {"vars", "eval_level", "datetime", "timezone"};

bool is_context_key(std::string_view code) {
  return std::find(kContextKeys.begin(), kContextKeys.end(), code) != kContextKeys.end();
}

}  // namespace

void apply_rates(const std::vector<Rate>& rates, const locale::Localizer& localizer, units::UnitManager& units,
                 pipeline::Store& global_store) {
  for (const Rate& r : rates) {
    if (is_context_key(r.code)) continue;
    global_store.insert_or_assign(r.code, model::Value{}.with_number(r.rate));

    std::vector<std::string> words{r.code, text::to_lower(r.code)};
    std::vector<std::string> variants = localizer.variants(r.code + ".variants");
    words.insert(words.end(), variants.begin(), variants.end());
    std::string format = localizer.get(r.code + ".format").value_or(r.code);
    units.register_entry(units::UnitEntry{r.code, std::move(format), model::priority::kCurrency}, words);
  }
}

}  // namespace ravix::currency
