#pragma once
// Turns a line's value into the text the user sees: the number rounded to the
// precision, in its representation, with the unit's display format; or a
// date-time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/repr.h"
#include "model/value.h"
#include "units/unit_arithmetic.h"
#include "units/unit_manager.h"

namespace ravix::format {

class Formatter {
 public:
  explicit Formatter(std::shared_ptr<const units::UnitManager> units,
                     std::shared_ptr<const units::UnitArithmetic> arithmetic = nullptr)
      : units_(std::move(units)), arithmetic_(std::move(arithmetic)) {}

  std::optional<std::string> format(const model::Value& value, uint32_t precision) const;

 private:
  // A value marked to be shown in two units (9 ft 10.11 in).
  std::optional<std::string> mixed(const Decimal& x, std::string_view unit, size_t pair, uint32_t precision) const;

  std::shared_ptr<const units::UnitManager> units_;
  std::shared_ptr<const units::UnitArithmetic> arithmetic_;  // shows compound units (km/h, N·m)
};

// 12345 -> 1.2345e4, 1000 -> 1e3, 0.05 -> 5e-2, 0 -> 0e0.
std::string scientific(const Decimal& n);
// "0b"/"0o"/"0x" + the digits of the integer part, after a minus sign when
// negative; nothing for the decimal and scientific representations.
std::optional<std::string> radix_text(const Decimal& n, model::Repr repr);

}  // namespace ravix::format
