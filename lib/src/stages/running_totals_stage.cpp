#include "stages/running_totals_stage.h"

#include <cstdint>

#include "model/line_names.h"
#include "units/unit_arithmetic.h"

namespace ravix::stages {

namespace {

class Average final : public pipeline::EvalContext::Deferred {
 public:
  explicit Average(std::shared_ptr<const op::DecimalOp> decimal_op) : decimal_op_(std::move(decimal_op)) {}

  // The average of the values in the sum: when the sum starts afresh (a
  // line without a number, a blank line of a document), dividing it by
  // every line counted so far would give a mean of nothing that was added
  // up. A division by a plain number reads no rates or zone, so working it
  // out later gives what working it out at once would have.
  void settle(pipeline::EvalContext& ctx) const override {
    pipeline::EvalContext::Totals& t = ctx.totals();
    // The failed sum's text as the conversion would have written it: the
    // same words of the same two units, whenever they are written.
    if (t.unwritten.writer) {
      *t.sum = model::Value::error(ErrorKind::IncompatibleUnits,
                                   model::line_name(t.unwritten.writer->pair_detail(t.unwritten.from, t.unwritten.to)));
      t.unwritten.writer = nullptr;
    }
    const model::Value terms = model::Value{}.with_number_from_int(ctx.sum_terms());
    *t.avg = decimal_op_->apply(op::Op::Divide, *t.sum, terms, ctx.conversion_env()).value_or(model::Value{});
  }

 private:
  std::shared_ptr<const op::DecimalOp> decimal_op_;
};

}  // namespace

RunningTotalsStage::RunningTotalsStage(std::shared_ptr<const op::DecimalOp> decimal_op)
    : decimal_op_(decimal_op), average_(std::make_shared<Average>(std::move(decimal_op))) {}

std::optional<model::ElementList> RunningTotalsStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  // Nested runs (a side of an operator, the inside of parentheses) are parts
  // of a line, not lines.
  if (ctx.eval_level() > 1 || list.empty()) return std::nullopt;
  const model::Value& v = list[0].value;
  // Found once per context, in the order the names first came: each line
  // changes them in place. The average is set anew below, so the one left
  // from the line before is never worked out.
  pipeline::EvalContext::Totals& t = ctx.totals();
  ctx.drop_deferred();
  if (!t.prev) {
    const auto slots = ctx.variables().total_slots();
    t.prev = slots[0];
    t.sum = slots[1];
    t.cnt = slots[2];
    t.avg = slots[3];
  }
  *t.prev = v;

  model::Value& sum = *t.sum;
  t.unwritten.writer = nullptr;
  if (sum.empty()) {
    sum = v;
    ctx.set_sum_terms(sum.empty() ? 0 : 1);
  } else {
    units::ConversionEnv env = ctx.conversion_env();
    env.unwritten = &t.unwritten;
    if (std::optional<model::Value> next = decimal_op_->apply(op::Op::Plus, sum, v, env))
      sum = *next;
    else
      sum = model::Value{};
    // Only the failure the units were left for keeps them.
    if (t.unwritten.writer && !(sum.is_error() && sum.error_kind() == ErrorKind::IncompatibleUnits &&
                                sum.error_detail().empty()))
      t.unwritten.writer = nullptr;
    ctx.set_sum_terms(sum.empty() ? 0 : ctx.sum_terms() + 1);
  }

  model::Value& cnt = *t.cnt;
  // The count as this stage leaves it, a plain whole number (its other
  // fields at their defaults), is counted on in place; one a line set is
  // read as a number.
  const std::optional<Decimal> counted = cnt.key_bits() == model::key_bit(model::AttrKey::Number) ? cnt.number() : std::nullopt;
  if (counted && counted->scale() == 0 && !counted->is_negative() && counted->hi() == 0 && counted->mid() == 0 &&
      counted->lo() < UINT32_MAX) {
    cnt.set_number(Decimal::from_valid_parts(counted->lo() + 1, 0, 0, false, 0));
  } else {
    cnt = model::Value{}.with_number_from_int(cnt.integer().value_or(0) + 1);
  }

  ctx.defer(average_);
  return std::nullopt;
}

}  // namespace ravix::stages
