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

// In ascending byte order of the codes. Empty for a document that is not
// JSON, has text after the value or no "rates" object; a member whose value
// is not a number, or a number Decimal cannot hold, is skipped.
std::vector<Rate> read_rates(std::string_view document);

}  // namespace ravix::currency
