#include "date/date_op.h"
#include "model/line_names.h"
#include "op/op_names.h"

#include <chrono>

#include "date/date_difference.h"
#include "date/month_shift.h"

namespace ravix::date {

namespace {

using std::chrono::seconds;

// The largest whole number of seconds whose milliseconds fit 64 bits.
constexpr int64_t kMaxSeconds = 9223372036854775;

// The years the calendar type can hold; beyond them dates neither print nor
// compute correctly.
constexpr ::date::local_seconds kFirst = ::date::local_days{::date::year::min() / 1 / 1};
constexpr ::date::local_seconds kLast = ::date::local_days{::date::year::max() / 12 / 31} + seconds{86399};

// Calendar units: how many months one of them moves.
struct CalendarUnit {
  std::string_view unit;
  int64_t months;
};
constexpr CalendarUnit kCalendarUnits[] = {{"month", 1}, {"yr", 12}};

model::Value moved(const model::DateTime& dt, model::NaiveDateTime to) {
  return model::Value{}.with_datetime(model::DateTime{to, dt.tz, dt.timed});
}

// A whole number of months or years moves along the calendar; nothing when
// the duration is no such count (then it is a length of time).
std::optional<model::Value> calendar_move(op::Op op, const model::DateTime& dt, const model::Value& right) {
  const std::optional<std::string_view> unit = right.unit();
  const std::optional<int64_t> count = right.integer();
  if (!unit || !count) return std::nullopt;
  for (const CalendarUnit& c : kCalendarUnits) {
    if (*unit != c.unit) continue;
    // Beyond this count every move leaves the calendar; the bound keeps the
    // product within 64 bits.
    if (*count > kMaxSeconds || *count < -kMaxSeconds) return model::Value::error(ErrorKind::Overflow);
    const std::optional<model::NaiveDateTime> to = shift_months(dt.naivedt, (op == op::Op::Plus ? *count : -*count) * c.months);
    if (!to) return model::Value::error(ErrorKind::Overflow);
    return moved(dt, *to);
  }
  return std::nullopt;
}

// The later date-time minus the earlier as a readable duration. Two
// date-times in different zones are compared as instants. A unit on the
// right date-time is a conversion written after it ("… - 2024-01-01 in
// weeks": the split leaves the conversion with the right operand), which
// the duration then takes.
std::optional<model::Value> between(const model::DateTime& left, const model::DateTime& right,
                                   std::optional<std::string_view> unit, const units::ConverterChain& chain,
                                   const units::ConversionEnv& env) {
  model::NaiveDateTime later = left.naivedt, earlier = right.naivedt;
  if (left.tz != right.tz) {
    const model::Value utc = model::Value{}.with_tz("UTC");
    const auto a = units::convert_value(model::Value{}.with_datetime(left), utc, chain, env);
    const auto b = units::convert_value(model::Value{}.with_datetime(right), utc, chain, env);
    for (const auto* v : {&a, &b})
      if (!*v || (*v)->is_error()) return *v ? **v : model::Value::error();
    later = a->datetime()->naivedt;
    earlier = b->datetime()->naivedt;
  }
  const Duration d = difference(later, earlier);
  model::Value duration = model::Value{}.with_number(d.amount).with_unit(d.unit);
  if (!unit) return duration;
  std::optional<model::Value> converted = units::convert_value(duration, model::Value{}.with_unit(*unit), chain, env);
  if (!converted) return model::Value::error(ErrorKind::IncompatibleUnits, model::line_name(std::string(d.unit) + " and " + std::string(*unit)));
  return converted;
}

}  // namespace

std::optional<model::Value> date_op(op::Op op, const model::Value& left, const model::Value& right,
                                   const units::ConverterChain& chain, const units::ConversionEnv& env) {
  const model::DateTime* dt = left.datetime();
  if (!dt) return std::nullopt;
  if (const model::DateTime* other = right.datetime()) {
    if (op != op::Op::Minus) return std::nullopt;
    return between(*dt, *other, right.unit(), chain, env);
  }
  if (op == op::Op::Plus || op == op::Op::Minus) {
    if (auto calendar = calendar_move(op, *dt, right)) return calendar;
  }
  // A plain number takes the unit and so counts as seconds.
  std::optional<model::Value> duration =
      units::convert_value(right, model::Value{}.with_unit("sec"), chain, env);
  if (!duration) return std::nullopt;
  if (duration->is_error()) return duration;
  if (op != op::Op::Plus && op != op::Op::Minus) return std::nullopt;

  auto n = duration->number();
  if (!n || n->has_fraction()) return model::Value::error();
  auto secs = n->trunc().to_int64();
  if (!secs || *secs > kMaxSeconds || *secs < -kMaxSeconds) return model::Value::error();

  // Whole seconds and the sub-second part apart: in microseconds the largest
  // durations would overflow before the range check.
  const auto whole = ::date::floor<seconds>(dt->naivedt);
  const auto fraction = dt->naivedt - whole;
  const seconds delta{op == op::Op::Plus ? *secs : -*secs};
  if (delta > kLast - whole || delta < kFirst - whole) return model::Value::error();
  return moved(*dt, whole + delta + fraction);
}

}  // namespace ravix::date
