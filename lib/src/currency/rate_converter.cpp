#include "currency/rate_converter.h"

#include "pipeline/eval_context.h"

namespace ravix::currency {

namespace {

std::optional<Decimal> rate_of(std::string_view unit, const pipeline::EvalContext& ctx) {
  return ctx.get(std::string(unit)).number();
}

}  // namespace

std::optional<model::Value> RateConverter::convert(const model::Value& value, const model::Value& target,
                                                  const pipeline::EvalContext& ctx) const {
  std::optional<Decimal> x = value.number();
  std::optional<std::string_view> from = value.unit();
  std::optional<std::string_view> to = target.unit();
  if (!x || !from || !to) return std::nullopt;
  std::optional<Decimal> from_rate = rate_of(*from, ctx);
  std::optional<Decimal> to_rate = rate_of(*to, ctx);
  if (!from_rate || !to_rate) return std::nullopt;

  std::optional<Decimal> base = x->div(*from_rate);
  std::optional<Decimal> y = base ? base->mul(*to_rate) : std::nullopt;
  if (!y) return model::Value::error();  // a zero rate, or out of range
  model::Value out = value;
  out.set_number(*y);
  out.set_unit(*to);
  return out;
}

}  // namespace ravix::currency
