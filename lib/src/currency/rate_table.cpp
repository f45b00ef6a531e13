/*
 * A map from code to optional rate, where an empty optional marks a known currency that has no
 * price.
 */
#include "currency/rate_table.h"

namespace ravix::currency {

void RateTable::set(std::string_view code, const Decimal& rate) {
  if (auto it = rates_.find(code); it != rates_.end())
    it->second = rate;
  else
    rates_.emplace(std::string(code), rate);
}

void RateTable::add_unpriced(std::string_view code) {
  // Never overwrites, so a call after set keeps the rate.
  if (rates_.find(code) == rates_.end()) rates_.emplace(std::string(code), std::nullopt);
}

std::optional<Decimal> RateTable::rate(std::string_view code) const {
  auto it = rates_.find(code);
  // An unknown code and an unpriced one both give nothing here; contains tells them apart.
  if (it == rates_.end()) return std::nullopt;
  return it->second;
}

}  // namespace ravix::currency
