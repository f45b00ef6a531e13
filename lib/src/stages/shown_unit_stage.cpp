#include "stages/shown_unit_stage.h"

#include "pipeline/eval_context.h"

namespace ravix::stages {

std::optional<model::ElementList> ShownUnitStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  if (ctx.eval_level() > 1) return std::nullopt;
  model::ElementList out = list;
  for (size_t i = 0; i < out.size(); ++i) {
    const model::Value& v = out[i].value;
    const std::optional<std::string_view> shown = v.shown_unit();
    if (!shown) continue;
    model::Value next = v;
    next.remove(model::AttrKey::ShownUnit);
    const std::optional<Decimal> x = v.number();
    const std::optional<std::string_view> unit = v.unit();
    if (x && unit) {
      // Equal dimensions by construction; a unit that cannot be shown so
      // (a factor beyond the number type) stays as it is.
      if (std::optional<Decimal> y = arithmetic_->convert(*x, *unit, *shown).value) {
        next.set_number(*y);
        next.set_unit(v.shown_unit_handle());
      }
    }
    out.replace_with_value(i, i + 1, std::move(next));
  }
  return out;
}

}  // namespace ravix::stages
