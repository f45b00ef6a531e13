#include "stages/percent_stage.h"

#include <array>

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "op/op_names.h"
#include "pipeline/eval_context.h"
#include "stages/binary_op_stage.h"
#include "units/percent.h"

namespace ravix::stages {

namespace {

using Result = std::optional<Decimal>;
using op::Op;

constexpr std::array<Op, 9> kPhrases = {Op::PercentOf,   Op::PercentOn,     Op::PercentOff,
                                                      Op::AsPercentOf, Op::AsPercentOn,   Op::AsPercentOff,
                                                      Op::PercentOfWhat, Op::PercentOnWhat, Op::PercentOffWhat};

const Decimal& hundred() {
  static const Decimal d = Decimal::from_int(100);
  return d;
}

// The share operators: a is the percentage, b the amount it applies to.
// Each step rounds, so the order of the steps is part of the result.
Result share_of(Op op, const Decimal& a, const Decimal& b) {
  if (op == Op::PercentOnWhat || op == Op::PercentOffWhat) {
    Result x = b.mul(hundred());
    Result d = op == Op::PercentOnWhat ? a.add(hundred()) : hundred().sub(a);
    if (!x || !d) return std::nullopt;
    return x->div(*d);
  }
  Result p = a.div(hundred());
  if (!p) return std::nullopt;
  if (op == Op::PercentOfWhat) return b.div(*p);
  Result s = p->mul(b);
  if (!s || op == Op::PercentOf) return s;
  return op == Op::PercentOn ? b.add(*s) : b.sub(*s);
}

// The "as a %" operators: how much a is of, above or below b. The hundred
// multiplies before the division, so that an exact share stays short (50
// as % of 200 is 25 %, not 25.00 %).
Result ratio_of(Op op, const Decimal& a, const Decimal& b) {
  Result diff = op == Op::AsPercentOf ? Result(a) : op == Op::AsPercentOn ? a.sub(b) : b.sub(a);
  Result scaled = diff ? diff->mul(hundred()) : std::nullopt;
  return scaled ? scaled->div(b) : std::nullopt;
}

bool is_share(Op op) {
  return op == Op::PercentOf || op == Op::PercentOn || op == Op::PercentOff || op == Op::PercentOfWhat || op == Op::PercentOnWhat ||
         op == Op::PercentOffWhat;
}

bool is_ratio(Op op) { return op == Op::AsPercentOf || op == Op::AsPercentOn || op == Op::AsPercentOff; }

}  // namespace

std::optional<model::Value> apply_percent(op::Op op, const model::Value& left, const model::Value& right,
                                         const units::ConverterChain& chain, const units::ConversionEnv& env) {
  auto a = left.number();
  auto b = right.number();
  if (!a || !b) return std::nullopt;
  if (is_share(op)) {
    if (left.unit() != units::kPercent) return std::nullopt;
    Result r = share_of(op, *a, *b);
    if (!r) return model::Value::error();
    model::Value out = right;
    out.set_number(*r);
    return out;
  }
  if (!is_ratio(op)) return std::nullopt;
  // The right side in the left side's unit, when the two are convertible.
  if (auto converted = units::convert_value(right, left, chain, env)) {
    if (converted->is_error()) return converted;  // with its reason
    if (auto n = converted->number()) b = n;
  }
  Result r = ratio_of(op, *a, *b);
  if (!r) return model::Value::error(b->is_zero() ? ErrorKind::DivisionByZero : ErrorKind::Overflow);
  return model::Value().with_number(*r).with_unit(units::kPercent);
}

pipeline::EvaluatorPtr make_percent_stage(std::shared_ptr<const units::ConverterChain> chain) {
  using namespace matcher;
  std::vector<MatcherPtr> phrases;
  for (Op p : kPhrases) phrases.push_back(is_op(p));
  auto pattern = sequence(list(has_number(), any_of(std::move(phrases)), has_number()));
  stages::Applier applier = [chain = std::move(chain)](op::Op op, const model::Value& left,
                                                   const model::Value& right, pipeline::EvalContext& ctx) {
    return apply_percent(op, left, right, *chain, ctx.conversion_env());
  };
  uint32_t ops = 0;
  for (Op p : kPhrases) ops |= op::op_bit(p);
  return std::make_unique<stages::BinaryOpStage>("PercentEval", std::move(pattern), std::move(applier),
                                                 model::key_bit(model::AttrKey::Number), ops);
}

}  // namespace ravix::stages
