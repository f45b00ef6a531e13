#pragma once
// The rates documents: JSON whose top-level object has a "rates" object of
// currency code -> number (units of that currency per unit of a common base).

#include <string>
#include <string_view>
#include <vector>

#include "decimal/decimal.h"

namespace ravix::currency {

struct Rate {
  std::string code;  // any text, used unchanged
  Decimal rate;
};

// Real documents name a few hundred codes in a few kilobytes; every code
// becomes a word of every later line, so a larger one is refused whole.
constexpr size_t kMaxRatesBytes = size_t{1} << 20;
constexpr size_t kMaxRateCodes = 2000;

// In ascending byte order of the codes. Empty for a document that is not
// JSON, has text after the value, no "rates" object, or is over the limits
// above; a member whose value is not a finite number above 0, or a number
// Decimal cannot hold, is skipped (no price is negative or zero).
std::vector<Rate> read_rates(std::string_view document);

}  // namespace ravix::currency
