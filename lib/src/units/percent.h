#pragma once
// The unit of a percentage. A share, not a measure: arithmetic and
// conversions give it rules of their own, and every place that does asks
// for it by this name.

#include <string_view>

namespace ravix::units {

inline constexpr std::string_view kPercent = "%";

}  // namespace ravix::units
