/*
 * Writes a DateTime's debug text: ISO seconds, any fraction trimmed of trailing zeros, the zone as
 * Some or None, and a timed mark.
 */
#include "model/datetime.h"

namespace ravix::model {

std::string DateTime::to_string() const {
  auto secs = date::floor<std::chrono::seconds>(naivedt);
  std::string out = "DateTime { naivedt: " + date::format("%Y-%m-%dT%H:%M:%S", secs);
  auto frac = naivedt - secs;
  if (frac.count() != 0) {
    // Adding 1000000 pads the microseconds to six digits: 5000 becomes "1005000", then "005000",
    // then trimmed to "005".
    std::string digits = std::to_string(frac.count() + 1000000).substr(1);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    out += "." + digits;
  }
  out += ", tz: ";
  out += tz ? "Some(\"" + std::string(tz->view()) + "\")" : std::string("None");
  if (timed) out += ", timed";
  out += " }";
  return out;
}

}  // namespace ravix::model
