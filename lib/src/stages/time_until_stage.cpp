/*
 * Counts the span between now and a written date-time for lists that open with a unit or a
 * function, then "until" or "since", then a date-time. The current time comes from the "now"
 * function, read through the context's clock, and date_op subtracts the earlier instant from the
 * later one. A unit on the left then converts the result into that unit. The first three elements
 * become the count, or the whole list becomes the error when the subtraction or conversion fails.
 */
#include "stages/time_until_stage.h"

#include "model/line_names.h"
#include "op/op_names.h"
#include "pipeline/clock.h"
#include "pipeline/eval_context.h"

#include "date/date_op.h"
#include "matcher/combinators.h"
#include "matcher/element_matchers.h"

namespace ravix::stages {

namespace {

bool at_midnight(model::NaiveDateTime t) { return t == ::date::floor<::date::days>(t); }

}  // namespace

TimeUntilStage::TimeUntilStage(std::shared_ptr<const fns::FuncRegistry> functions,
                             std::shared_ptr<const units::ConverterChain> chain)
    : functions_(std::move(functions)), chain_(std::move(chain)) {
  using namespace matcher;
  pattern_ = sequence(list(any_of(list(has_unit(), has_func())), any_of(list(is_op(op::Op::Until), is_op(op::Op::Since))),
                           has_datetime()));
}

std::optional<model::ElementList> TimeUntilStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  const std::vector<matcher::Match> found = pattern_->matches(list, 0);
  if (found.empty()) return std::nullopt;
  const model::Value& what = list[0].value;
  // A unit alone ("days"), not a quantity ("5 days until …"); a function
  // only when it is the clock ("time" is a word of "now").
  if (what.has_number() || (what.func() && *what.func() != "now")) return std::nullopt;
  const model::DateTime* target = list[2].value.datetime();
  std::optional<model::Value> now = functions_->call("now", {}, pipeline::clock_of(ctx));
  if (!now || !now->datetime()) return std::nullopt;
  model::DateTime from = *now->datetime();
  // A target at midnight is a date, so the count starts at today's midnight: at 15:00, "days
  // until" a date two days ahead gives 2 days, not 1 day 9 hours.
  if (at_midnight(target->naivedt)) from.naivedt = ::date::floor<::date::days>(from.naivedt);

  const model::Value from_value = model::Value{}.with_datetime(from);
  // "until" subtracts now from the target, and "since" subtracts the target from now.
  const bool until = list[1].value.op() == op::Op::Until;
  const model::Value& later = until ? list[2].value : from_value;
  const model::Value& earlier = until ? from_value : list[2].value;
  // Without the right operand's unit: date_op reads it as a conversion.
  const model::Value plain_earlier = model::Value{}.with_datetime(*earlier.datetime());
  std::optional<model::Value> span =
      date::date_op(op::Op::Minus, model::Value{}.with_datetime(*later.datetime()), plain_earlier, *chain_, ctx.conversion_env());
  if (span && !span->is_error() && what.unit()) {
    const std::string_view unit = *what.unit();
    std::optional<model::Value> counted = units::convert_value(*span, model::Value{}.with_unit(unit), *chain_, ctx.conversion_env());
    // A span that cannot take the unit, as in "km until …", becomes an IncompatibleUnits error
    // naming that unit.
    span = counted ? counted : model::Value::error(ErrorKind::IncompatibleUnits, model::line_name(unit));
  }
  if (!span) return std::nullopt;
  model::ElementList out = list;
  if (span->is_error())
    out.replace_with_value(0, out.size(), *span);
  else
    out.replace_with_value(0, 3, std::move(*span));
  return out;
}

}  // namespace ravix::stages
