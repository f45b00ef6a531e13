#include "date/date_op.h"

#include <chrono>

namespace ravix::date {

namespace {

using std::chrono::seconds;

// The largest whole number of seconds whose milliseconds fit 64 bits.
constexpr int64_t kMaxSeconds = 9223372036854775;

// The years the calendar type can hold; beyond them dates neither print nor
// compute correctly.
constexpr ::date::local_seconds kFirst = ::date::local_days{::date::year::min() / 1 / 1};
constexpr ::date::local_seconds kLast = ::date::local_days{::date::year::max() / 12 / 31} + seconds{86399};

}  // namespace

std::optional<model::Value> date_op(std::string_view op, const model::Value& left, const model::Value& right,
                                   const units::ConverterChain& chain, const units::ConversionEnv& env) {
  const model::DateTime* dt = left.datetime();
  if (!dt) return std::nullopt;
  // A plain number takes the unit and so counts as seconds.
  std::optional<model::Value> duration =
      units::convert_value(right, model::Value{}.with_unit("sec"), chain, env);
  if (!duration) return std::nullopt;
  if (duration->is_error()) return duration;
  if (op != "+" && op != "-") return std::nullopt;

  auto n = duration->number();
  if (!n || n->has_fraction()) return model::Value::error();
  auto secs = n->trunc().to_int64();
  if (!secs || *secs > kMaxSeconds || *secs < -kMaxSeconds) return model::Value::error();

  // Whole seconds and the sub-second part apart: in microseconds the largest
  // durations would overflow before the range check.
  const auto whole = ::date::floor<seconds>(dt->naivedt);
  const auto fraction = dt->naivedt - whole;
  const seconds delta{op == "+" ? *secs : -*secs};
  if (delta > kLast - whole || delta < kFirst - whole) return model::Value::error();
  return model::Value{}.with_datetime(model::DateTime{whole + delta + fraction, dt->tz});
}

}  // namespace ravix::date
