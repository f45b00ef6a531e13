/*
 * Turns currencies into calculator units. apply_rates stores each priced code in the rate table
 * and registers it as a unit. add_unpriced_currencies then registers the vocabulary's remaining
 * currency codes with no rate. Both go through register_unit, so a code's words are the code, its
 * lower case and its "<CODE>.variants" entries, and its format is "<CODE>.format" or else the code
 * itself.
 */
#include "currency/currency_units.h"

#include <algorithm>

#include "model/extraction_priority.h"
#include "text/case_fold.h"
#include "text/phrase_detector.h"

namespace ravix::currency {

namespace {

constexpr std::string_view kVariantsSuffix = ".variants";

void register_unit(const std::string& code, const locale::Localizer& localizer, units::UnitManager& units) {
  std::vector<std::string> words{code, text::to_lower(code)};
  std::vector<std::string> variants = localizer.variants(code + ".variants");
  words.insert(words.end(), variants.begin(), variants.end());
  std::string format = localizer.get(code + ".format").value_or(code);
  units.register_entry(units::UnitEntry{code, std::move(format), model::priority::kCurrency, true}, words);
}

}  // namespace

std::string_view currency_code_of_key(std::string_view key) {
  static_assert(kCurrencyKeySize == 3 + kVariantsSuffix.size());
  // Only 12-byte keys that end in ".variants" pass, so "EUR.variants" does and "EURO.variants"
  // does not; the three leading bytes must then all be A to Z.
  if (key.size() != kCurrencyKeySize || !key.ends_with(kVariantsSuffix)) return {};
  std::string_view code = key.substr(0, 3);
  const bool upper = std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  return upper ? code : std::string_view{};
}

void apply_rates(const std::vector<Rate>& rates, const locale::Localizer& localizer, units::UnitManager& units,
                 RateTable& table) {
  for (const Rate& r : rates) {
    table.set(r.code, r.rate);
    register_unit(r.code, localizer, units);
  }
}

void add_unpriced_currencies(const locale::Localizer& localizer, units::UnitManager& units, RateTable& table) {
  std::vector<std::string> codes;
  auto collect = [&](std::string_view key, std::string_view) {
    std::string_view code = currency_code_of_key(key);
    if (!code.empty()) codes.emplace_back(code);
  };
  // Both the built-in and the locale tables are walked, so a code defined in both is collected
  // twice; the sort and unique below leave each code once, in byte order.
  localizer.builtin().table().for_each_of_size(kCurrencyKeySize, collect);
  localizer.locale().table().for_each_of_size(kCurrencyKeySize, collect);
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  for (const std::string& code : codes) {
    // A code the documents already priced keeps its rate and its earlier unit, so the words it
    // claimed first stay with it.
    if (table.contains(code)) continue;
    table.add_unpriced(code);
    register_unit(code, localizer, units);
  }
}

}  // namespace ravix::currency
