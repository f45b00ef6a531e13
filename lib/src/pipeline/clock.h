#pragma once
// The one place that says what "now" is for a line: every extractor and
// function that reads the current date or time asks here. A host pins the
// clock and the zone through the calculator's configuration; what it does
// not pin is the machine's.

#include <optional>

#include "model/datetime.h"

namespace ravix::pipeline {

class EvalContext;

// The clock the date functions are given: the pinned one; with only a zone
// pinned, the machine's clock read in that zone; nothing when neither is
// pinned (the functions then read the machine's clock in its zone).
std::optional<model::DateTime> clock_of(const EvalContext& ctx);

// The current wall-clock time of the line: clock_of(), else the machine's
// clock in the machine's zone.
model::NaiveDateTime local_now(const EvalContext& ctx);

}  // namespace ravix::pipeline
