#include "stages/implicit_product_stage.h"

#include "op/op_names.h"

namespace ravix::stages {

namespace {

// Elements carry the spaces before them (the space folding stage gives them
// to their neighbour), so the first typed range tells what an element is.
bool is_group(const model::Element& e) {
  const auto& attrs = e.attr_text.attrs();
  return !attrs.empty() && attrs[0].kind == model::AttrKind::Op &&
         e.attr_text.range().text.substr(attrs[0].start, 1) == "(";
}

// A variable or constant as the variable extractor made it.
bool is_variable(const model::Element& e) {
  const auto& attrs = e.attr_text.attrs();
  return attrs.size() == 1 && attrs[0].kind == model::AttrKind::Var;
}

bool left_operand(const model::Element& e) { return e.value.number() && !e.value.op() && !e.value.func(); }

bool right_operand(const model::Element& e) {
  if (e.value.op()) return false;
  if (e.value.func()) return true;
  return e.value.number() && (is_group(e) || is_variable(e));
}

}  // namespace

std::optional<model::ElementList> ImplicitProductStage::eval(const model::ElementList& list,
                                                                pipeline::EvalContext&) const {
  std::optional<model::ElementList> out;
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    if (!left_operand(list[i]) || !right_operand(list[i + 1])) {
      if (out) out->push(list[i + 1]);
      continue;
    }
    if (!out) out = list.slice(0, i + 1);
    // An operator of no width at the end of the left operand.
    const text::Substr& left = list[i].attr_text.range();
    const text::Substr at{left.text, left.end(), 0};
    out->push(model::Element{model::Value{}.with_op(op::names::kTimes), model::AttrText(at, model::AttrKind::Op, at.start, 0)});
    out->push(list[i + 1]);
  }
  return out;
}

}  // namespace ravix::stages
