#include "stages/unix_time_stage.h"

#include "date/unix_time.h"
#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "model/repr.h"
#include "op/op_names.h"
#include "pipeline/eval_context.h"

namespace ravix::stages {

namespace {

std::optional<model::Value> seconds_of(const model::Value& value, const units::ConverterChain& chain,
                                       const units::ConversionEnv& env) {
  // The conversion to UTC reads a date-time without a zone where every other
  // conversion does.
  const std::optional<model::Value> utc = units::convert_value(value, model::Value{}.with_tz("UTC"), chain, env);
  if (!utc || utc->is_error()) return utc;
  const model::DateTime* dt = utc->datetime();
  if (!dt) return std::nullopt;
  // Whole seconds, as every tool prints Unix time; the fraction of "now"
  // would only be noise.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(dt->naivedt.time_since_epoch());
  return model::Value{}.with_number(decimal::Decimal::from_int(seconds.count()));
}

}  // namespace

UnixTimeStage::UnixTimeStage(std::shared_ptr<const units::ConverterChain> chain) : chain_(std::move(chain)) {
  using namespace matcher;
  pattern_ = sequence(list(any_of(list(has_number(), has_datetime())), is_op(op::Op::Convert), has_repr()));
}

std::optional<model::ElementList> UnixTimeStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  const std::vector<matcher::Match> found = pattern_->matches(list, 0);
  if (found.empty()) return std::nullopt;
  const matcher::Match& m = found.front();
  const model::Value& value = list[m.start].value;
  const model::Repr target = list[m.end - 1].value.repr();
  std::optional<model::Value> result;
  if (target == model::Repr::UnixDate && value.datetime()) {
    result = value;
  } else if (target == model::Repr::UnixDate) {
    // A count with a unit ("5 km as date") names no instant.
    result = value.unit() ? model::Value::error(ErrorKind::InvalidDate) : date::unix_instant(*value.number());
  } else if (target == model::Repr::UnixTime && value.datetime()) {
    result = seconds_of(value, *chain_, ctx.conversion_env());
    if (!result) result = model::Value::error(ErrorKind::InvalidDate);
  } else if (target == model::Repr::UnixTime && !value.unit()) {
    result = value;  // already a count of seconds
  } else {
    return std::nullopt;
  }
  model::ElementList out = list;
  if (result->is_error())
    out.replace_with_value(0, out.size(), *result);
  else
    out.replace_with_value(m.start, m.end, std::move(*result));
  return out;
}

}  // namespace ravix::stages
