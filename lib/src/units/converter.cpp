#include "units/converter.h"

#include "eval/eval_context.h"

namespace ravix::units {

namespace {

std::optional<text::Value> ask_chain(const text::Value& value, const text::Value& target,
                                     const ConverterChain& chain, const eval::EvalContext& ctx) {
  for (const auto& c : chain.converters()) {
    if (auto r = c->convert(value, target, ctx)) return r;
  }
  return std::nullopt;
}

}  // namespace

std::optional<text::Value> convert_once(const text::Value& value, const text::Value& target,
                                        const ConverterChain& chain, const eval::EvalContext& ctx) {
  auto target_unit = target.unit();
  if (!target_unit) return ask_chain(value, target, chain, ctx);
  auto unit = value.unit();
  if (unit && *unit == *target_unit) return value;
  if (!unit) {
    // A plain number takes the target's unit: "5 in km" is 5 km.
    text::Value out = value;
    out.set_unit(*target_unit);
    return out;
  }
  return ask_chain(value, target, chain, ctx);
}

std::optional<text::Value> convert_value(const text::Value& value, const text::Value& target,
                                         const ConverterChain& chain, const eval::EvalContext& ctx) {
  std::optional<text::Value> r1 = convert_once(value, target, chain, ctx);
  if (!r1) return std::nullopt;
  // An arithmetic failure inside a converter is final.
  if (r1->is_error()) return r1;
  if (!r1->unit()) return r1;  // a date-time result
  std::optional<text::Value> r2 = convert_once(*r1, target, chain, ctx);
  if (!r2) return std::nullopt;
  if (r2->is_error()) return r2;
  if (!value.unit()) return r2;
  auto target_unit = target.unit();
  if (target_unit && r2->unit() == target_unit) return r2;
  return std::nullopt;
}

}  // namespace ravix::units
