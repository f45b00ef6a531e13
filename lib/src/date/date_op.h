#pragma once
// Moving a date-time by a duration: "+" or "-" a number of seconds or a
// quantity of any time unit.

#include <optional>
#include <string_view>

#include "model/value.h"
#include "units/converter.h"

namespace ravix::date {

// Nothing when the operands do not apply (no date-time on the left, a
// duration that is no time, another operator); the error value when the
// duration is not whole seconds, too long, or leads out of the calendar.
// The result keeps the left date-time's zone.
std::optional<model::Value> date_op(std::string_view op, const model::Value& left, const model::Value& right,
                                   const units::ConverterChain& chain, const units::ConversionEnv& env);

}  // namespace ravix::date
