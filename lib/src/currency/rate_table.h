#pragma once
// The currencies a calculator knows and their exchange rates: for each code,
// how many units of it equal one unit of the common base. A currency of the
// vocabulary that no document priced is known without a rate, so that a
// conversion that needs it fails with a reason instead of leaving the
// amount as it was.

#include <optional>
#include <string>
#include <string_view>

#include "decimal/decimal.h"
#include "text/string_map.h"

namespace ravix::currency {

class RateTable {
 public:
  // A later rate of the same code replaces the earlier one.
  void set(std::string_view code, const Decimal& rate);
  // Known as a currency, with no rate; a rate the code has stays.
  void add_unpriced(std::string_view code);
  // Nothing for a code without a rate.
  std::optional<Decimal> rate(std::string_view code) const;
  bool contains(std::string_view code) const { return rates_.find(code) != rates_.end(); }
  size_t size() const { return rates_.size(); }
  bool empty() const { return rates_.empty(); }

 private:
  text::StringMap<std::optional<Decimal>> rates_;
};

}  // namespace ravix::currency
