#pragma once
// What a conversion depends on besides its two operands: the exchange
// rates and the zone that stands for local time. The stage that converts
// hands it down from the evaluation context; converters see nothing else of
// the computation.

#include <optional>
#include <string_view>

namespace ravix::currency {
class RateTable;
}

namespace ravix::units {

struct ConversionEnv {
  // Null: no currency is known, so none converts.
  const currency::RateTable* rates = nullptr;
  // A zone a host chose for date-times without one; absent (or naming no
  // zone): the machine's.
  std::optional<std::string_view> zone;
};

}  // namespace ravix::units
