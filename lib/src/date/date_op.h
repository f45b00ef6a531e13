#pragma once
// Date arithmetic: moving a date-time by a duration ("+" or "-" a number of
// seconds or a quantity of any time unit; whole months and years move along
// the calendar), and the time between two date-times ("-").

#include <optional>
#include <string_view>

#include "model/value.h"
#include "units/converter.h"

namespace ravix::date {

// Nothing when the operands do not apply (no date-time on the left, a
// duration that is no time, another operator); the error value when the
// duration is not whole seconds, too long, or leads out of the calendar.
// A moved date-time keeps the left date-time's zone; a month from January
// 31 is the last day of February. Two date-times give the left one minus
// the right one in days for two dates, else in a unit that reads well.
std::optional<model::Value> date_op(op::Op op, const model::Value& left, const model::Value& right,
                                   const units::ConverterChain& chain, const units::ConversionEnv& env);

}  // namespace ravix::date
