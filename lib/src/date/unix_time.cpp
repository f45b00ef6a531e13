#include "date/unix_time.h"

namespace ravix::date {

namespace {

// Ten thousand years either side of 1970: within the calendar the printer
// writes, and far beyond any timestamp in use.
const decimal::Decimal kLimit = decimal::Decimal::from_int(315569520000);
const decimal::Decimal kMillion = decimal::Decimal::from_int(1000000);

}  // namespace

model::Value unix_instant(const decimal::Decimal& seconds) {
  if (seconds.abs() > kLimit) return model::Value::error(ErrorKind::InvalidDate);
  // Exact within the limit: the microseconds fit 64 bits with room to spare.
  const std::optional<decimal::Decimal> micros = seconds.mul(kMillion);
  const std::optional<int64_t> whole = micros ? micros->round_half_even(0).to_int64() : std::nullopt;
  if (!whole) return model::Value::error(ErrorKind::InvalidDate);
  return model::Value{}.with_datetime(
      model::DateTime{model::NaiveDateTime{std::chrono::microseconds{*whole}}, model::Name("UTC"), true});
}

}  // namespace ravix::date
