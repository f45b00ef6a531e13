#include "tz/tz_converter.h"

#include <exception>

#include "eval/eval_context.h"
#include "tz/machine_zone.h"

namespace ravix::tz {

namespace {

const ::date::time_zone* source_zone(const text::DateTime& dt, const eval::EvalContext& ctx,
                                     const ZoneCatalog& zones) {
  if (dt.tz) return ZoneCatalog::locate(*dt.tz);
  // A context zone that names no zone is as good as none.
  if (auto name = ctx.timezone()) {
    if (const ::date::time_zone* zone = ZoneCatalog::locate(*name)) return zone;
  }
  return machine_zone(zones);
}

}  // namespace

std::optional<text::Value> TzConverter::convert(const text::Value& value, const text::Value& target,
                                                const eval::EvalContext& ctx) const {
  auto target_name = target.tz();
  const text::DateTime* dt = value.datetime();
  if (!target_name || !dt) return std::nullopt;
  const ::date::time_zone* to = ZoneCatalog::locate(*target_name);
  const ::date::time_zone* from = to ? source_zone(*dt, ctx, *zones_) : nullptr;
  if (!from) return std::nullopt;
  try {
    const ::date::local_info info = from->get_info(dt->naivedt);
    // A skipped or repeated wall-clock time names no single instant.
    if (info.result != ::date::local_info::unique) return std::nullopt;
    const ::date::sys_time<std::chrono::microseconds> instant{dt->naivedt.time_since_epoch() - info.first.offset};
    return text::Value{}.with_datetime(text::DateTime{to->to_local(instant), std::string(*target_name)});
  } catch (const std::exception&) {
    // A zone file the library cannot read converts nothing.
    return std::nullopt;
  }
}

}  // namespace ravix::tz
