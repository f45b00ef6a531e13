/*
 * Converts an amount between two currencies through the environment's rate table: it divides by
 * the source rate to reach the base, then multiplies by the target rate. For example, 10 at rate 2
 * into a currency at rate 3 gives 10 / 2 * 3 = 15.
 */
#include "currency/rate_converter.h"

#include "currency/rate_table.h"
#include "model/line_names.h"

namespace ravix::currency {

std::optional<model::Value> RateConverter::convert(const model::Value& value, const model::Value& target,
                                                  const units::ConversionEnv& env) const {
  std::optional<Decimal> x = value.number();
  std::optional<std::string_view> from = value.unit();
  std::optional<std::string_view> to = target.unit();
  // A missing number, unit or table means the pair is not this converter's to handle, so it
  // returns nothing rather than an error.
  if (!x || !from || !to || !env.rates) return std::nullopt;
  const RateTable& rates = *env.rates;
  if (!rates.contains(*from) || !rates.contains(*to)) return std::nullopt;
  // Known currencies without a rate: leaving the amount as it stands would
  // be a wrong answer in the other currency.
  std::optional<Decimal> from_rate = rates.rate(*from);
  if (!from_rate) return model::Value::error(ErrorKind::NoExchangeRates, model::line_name(*from));
  std::optional<Decimal> to_rate = rates.rate(*to);
  if (!to_rate) return model::Value::error(ErrorKind::NoExchangeRates, model::line_name(*to));

  std::optional<Decimal> base = x->div(*from_rate);
  std::optional<Decimal> y = base ? base->mul(*to_rate) : std::nullopt;
  // A failed division is put down to a zero source rate; any other failure, in either step, counts
  // as overflow.
  if (!y) return model::Value::error(from_rate->is_zero() ? ErrorKind::DivisionByZero : ErrorKind::Overflow);
  // Copying the input keeps whatever else the value carries; only the number and the unit change.
  model::Value out = value;
  out.set_number(*y);
  out.set_unit(target.unit_handle());
  return out;
}

}  // namespace ravix::currency
