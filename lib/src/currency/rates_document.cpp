#include "currency/rates_document.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "log/log.h"

namespace ravix::currency {

std::vector<Rate> read_rates(std::string_view document) {
  std::vector<Rate> rates;
  if (document.size() > kMaxRatesBytes) return rates;
  try {
    // Without exceptions a syntax error, or anything but JSON whitespace
    // after the value, yields a discarded value.
    nlohmann::json doc = nlohmann::json::parse(document, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return rates;
    auto member = doc.find("rates");
    if (member == doc.end() || !member->is_object() || member->size() > kMaxRateCodes) return rates;
    for (const auto& [code, value] : member->items()) {
      if (!value.is_number()) continue;
      const double number = value.get<double>();
      if (!std::isfinite(number) || number <= 0) continue;
      if (auto rate = Decimal::from_double(number)) rates.push_back({code, *rate});
    }
  } catch (const nlohmann::json::exception& e) {
    log::error("ravix::currency", [&] { return std::string("reading a rates document failed: ") + e.what(); });
    return {};
  }
  // The reader's object is already sorted, but the order is ours to keep.
  std::sort(rates.begin(), rates.end(), [](const Rate& a, const Rate& b) { return a.code < b.code; });
  return rates;
}

}  // namespace ravix::currency
