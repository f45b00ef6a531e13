#pragma once
// Shows a date-time in another zone. A date-time without a zone of its own is
// read in the context's zone if one is set, else in the machine's zone.

#include <mutex>
#include <optional>

#include "tz/zone_catalog.h"
#include "units/converter.h"

namespace ravix::tz {

class TzConverter : public units::Converter {
 public:
  explicit TzConverter(const ZoneCatalog& zones) : zones_(&zones) {}

  // Nothing unless the target names a zone and the value has a date-time, and
  // nothing for a wall-clock time that the source zone skips or repeats.
  std::optional<model::Value> convert(const model::Value& value, const model::Value& target,
                                     const units::ConversionEnv& env) const override;

 private:
  // The machine's zone, read on the first conversion that needs it: finding
  // it reads TZ and the /etc/localtime link, which a calculator has no reason
  // to do again for every line.
  const std::optional<ZoneRules>& machine() const;
  std::optional<ZoneRules> source_zone(const model::DateTime& dt, const units::ConversionEnv& env) const;

  const ZoneCatalog* zones_;
  mutable std::once_flag machine_read_;
  mutable std::optional<ZoneRules> machine_;
};

}  // namespace ravix::tz
