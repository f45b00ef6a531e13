#include "tz/tz_converter.h"

#include "model/line_names.h"
#include "tz/fixed_offsets.h"
#include "tz/machine_zone.h"

namespace ravix::tz {

namespace {

// An abbreviation or a written offset before the database: "CET" is the
// offset the writer named, not the database's zone with its summer time.
std::optional<ZoneRules> rules_for(std::string_view name) {
  if (const std::optional<std::chrono::minutes> offset = fixed_offset(name)) return ZoneRules::fixed(*offset);
  return ZoneCatalog::locate(name);
}

}  // namespace

const std::optional<ZoneRules>& TzConverter::machine() const {
  std::call_once(machine_read_, [this] { machine_ = machine_zone(*zones_); });
  return machine_;
}

std::optional<ZoneRules> TzConverter::source_zone(const model::DateTime& dt, const units::ConversionEnv& env) const {
  if (dt.tz) return rules_for(*dt.tz);
  // A context zone that names no zone is as good as none.
  if (env.zone) {
    if (auto zone = ZoneCatalog::locate(*env.zone)) return zone;
  }
  return machine();
}

std::optional<model::Value> TzConverter::convert(const model::Value& value, const model::Value& target,
                                                const units::ConversionEnv& env) const {
  auto target_name = target.tz();
  const model::DateTime* dt = value.datetime();
  if (!target_name || !dt) return std::nullopt;
  const std::optional<ZoneRules> to = rules_for(*target_name);
  const std::optional<ZoneRules> from = to ? source_zone(*dt, env) : std::nullopt;
  if (!from) {
    // A name the catalogue lists but the rules do not give: the rules
    // themselves are missing.
    const std::string_view missing = to ? std::string_view(dt->tz ? dt->tz->view() : "") : *target_name;
    if (missing.empty() || zones_->contains(missing)) return model::Value::error(ErrorKind::ZoneRulesUnavailable);
    return model::Value::error(ErrorKind::UnknownZone, model::line_name(missing));
  }
  // A skipped or repeated wall-clock time names no single instant, and a zone
  // file the library cannot read converts nothing.
  const auto instant = from->to_sys(dt->naivedt);
  const auto local = instant ? to->to_local(*instant) : std::nullopt;
  if (!local) return std::nullopt;
  return model::Value{}.with_datetime(model::DateTime{*local, model::Name(*target_name), dt->timed});
}

}  // namespace ravix::tz
