#pragma once
// now, today, tomorrow and yesterday: date-times from the machine's clock in
// the machine's zone, without a zone of their own.

#include "fns/func_registry.h"
#include "tz/zone_catalog.h"

namespace ravix::fns {

class DateHandler : public FuncHandler {
 public:
  explicit DateHandler(const tz::ZoneCatalog& zones) : zones_(&zones) {}

  // Arguments are ignored.
  std::optional<model::Value> call(std::string_view name, std::span<const model::Value> args,
                                  const std::optional<model::DateTime>& clock) const override;

 private:
  const tz::ZoneCatalog* zones_;
};

}  // namespace ravix::fns
