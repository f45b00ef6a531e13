#pragma once
// What a conversion depends on besides its two operands: the exchange
// rates and the zone that stands for local time. The stage that converts
// hands it down from the evaluation context; converters see nothing else of
// the computation.

#include <optional>
#include <string>
#include <string_view>

namespace ravix::currency {
class RateTable;
}

namespace ravix::units {

class UnitArithmetic;

// Two units of different dimensions a conversion failed between, kept for
// the failure's text to be written later (UnitArithmetic::pair_detail).
struct UnwrittenPair {
  // What would have written it; null while no failure is kept.
  const UnitArithmetic* writer = nullptr;
  std::string from, to;
};

struct ConversionEnv {
  // Null: no currency is known, so none converts.
  const currency::RateTable* rates = nullptr;
  // A zone a host chose for date-times without one; absent (or naming no
  // zone): the machine's.
  std::optional<std::string_view> zone;
  // Non-null: a conversion between units of different dimensions fails
  // with an error without its text and leaves the two units here. For a
  // caller that drops most such failures unread (the running sum), as
  // writing the text costs more than the rest of the conversion.
  UnwrittenPair* unwritten = nullptr;
};

}  // namespace ravix::units
