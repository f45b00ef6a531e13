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

std::optional<text::Value> date_op(std::string_view op, const text::Value& left, const text::Value& right,
                                   const units::ConverterChain& chain, const eval::EvalContext& ctx) {
  const text::DateTime* dt = left.datetime();
  if (!dt) return std::nullopt;
  // A plain number takes the unit and so counts as seconds.
  std::optional<text::Value> duration =
      units::convert_value(right, text::Value{}.with_unit("sec"), chain, ctx);
  if (!duration) return std::nullopt;
  if (duration->is_error()) return duration;
  if (op != "+" && op != "-") return std::nullopt;

  auto n = duration->number();
  if (!n || n->has_fraction()) return text::Value::error();
  auto secs = n->trunc().to_int64();
  if (!secs || *secs > kMaxSeconds || *secs < -kMaxSeconds) return text::Value::error();

  // Whole seconds and the sub-second part apart: in microseconds the largest
  // durations would overflow before the range check.
  const auto whole = ::date::floor<seconds>(dt->naivedt);
  const auto fraction = dt->naivedt - whole;
  const seconds delta{op == "+" ? *secs : -*secs};
  if (delta > kLast - whole || delta < kFirst - whole) return text::Value::error();
  return text::Value{}.with_datetime(text::DateTime{whole + delta + fraction, dt->tz});
}

}  // namespace ravix::date
