#include "stages/unit_sequence_stage.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "matcher/finder.h"
#include "pipeline/eval_context.h"

namespace ravix::stages {

namespace {

bool is_quantity(const model::Element& e) { return e.value.has_number() && e.value.unit(); }

// Whether a comma stands between two neighbouring elements' own text (the
// folded spaces and words around them included): "5 km, 3 m" is a list, and
// the arguments of max(3 km, 5 km) are two values.
bool comma_between(const model::Element& a, const model::Element& b) {
  // From the end of the left quantity's own words to the start of the right
  // one's; brackets and separators in between count as in between.
  size_t from = a.attr_text.range().start, to = b.attr_text.range().end();
  for (const model::TextAttr& t : a.attr_text.attrs())
    if (t.kind != model::AttrKind::Op) from = t.start + t.len;
  for (const model::TextAttr& t : b.attr_text.attrs()) {
    if (t.kind == model::AttrKind::Op) continue;
    to = t.start;
    break;
  }
  if (to <= from) return false;
  return a.attr_text.range().text.substr(from, to - from).find(',') != std::string_view::npos;
}

bool is_hours(const model::Element& e) { return is_quantity(e) && *e.value.unit() == "hr"; }

// The minutes of a duration written with letters: "m" after an hour amount
// ("11h 45m"), or a bare number after one ("1h30"). A metre after hours
// would be an error anyway, and nobody means "1h30" as 30 hours.
bool minutes_after_hours(const model::ElementList& list, size_t i) {
  if (!is_hours(list[i]) || comma_between(list[i], list[i + 1])) return false;
  const model::Value& next = list[i + 1].value;
  if (is_quantity(list[i + 1])) return *next.unit() == "m";
  // A plain numeral: no number word, fraction sign or variable.
  return next.has_number() && next.key_bits() == model::key_bit(model::AttrKey::Number);
}

bool joins(const model::ElementList& list, size_t i) {
  if (minutes_after_hours(list, i)) return true;
  return is_quantity(list[i]) && is_quantity(list[i + 1]) && !comma_between(list[i], list[i + 1]);
}

}  // namespace

UnitSequenceStage::UnitSequenceStage(std::shared_ptr<const op::DecimalOp> decimal_op)
    : decimal_op_(std::move(decimal_op)) {}

std::optional<model::ElementList> UnitSequenceStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  // Only the leftmost run of quantities side by side is summed in one pass.
  size_t start = 0;
  while (start + 1 < list.size() && !joins(list, start)) ++start;
  if (start + 1 >= list.size()) return std::nullopt;
  size_t end = start + 1;
  while (end < list.size() && joins(list, end - 1)) ++end;
  // Each addition brings the running sum into the unit of the next quantity,
  // so the sum ends in the unit of the run's last quantity.
  model::Value sum = list[start].value;
  for (size_t i = start + 1; i < end; ++i) {
    model::Value part = list[i].value;
    if (minutes_after_hours(list, i - 1)) part.set_unit("min");
    std::optional<model::Value> next = decimal_op_->apply(op::Op::Plus, sum, part, ctx.conversion_env());
    if (!next) return std::nullopt;
    sum = std::move(*next);
    if (sum.is_error()) break;
  }
  model::ElementList out = list;
  out.replace_with_value(start, end, std::move(sum));
  return out;
}

}  // namespace ravix::stages
