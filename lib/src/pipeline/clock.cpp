#include "pipeline/clock.h"

#include <chrono>

#include "pipeline/eval_context.h"
#include "tz/machine_zone.h"
#include "tz/zone_catalog.h"

namespace ravix::pipeline {

std::optional<model::DateTime> clock_of(const EvalContext& ctx) {
  if (ctx.clock()) return ctx.clock();
  if (!ctx.zone()) return std::nullopt;
  // A pinned name the zone database does not give reads as no pin at all,
  // as it does for conversions.
  const std::optional<tz::ZoneRules> zone = tz::ZoneCatalog::locate(*ctx.zone());
  if (!zone) return std::nullopt;
  const auto now = std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
  const std::optional<model::NaiveDateTime> local = zone->to_local(now);
  if (!local) return std::nullopt;
  return model::DateTime{*local, std::nullopt, true};
}

model::NaiveDateTime local_now(const EvalContext& ctx) {
  if (std::optional<model::DateTime> pinned = clock_of(ctx)) return pinned->naivedt;
  return tz::local_now(tz::ZoneCatalog::system());
}

}  // namespace ravix::pipeline
