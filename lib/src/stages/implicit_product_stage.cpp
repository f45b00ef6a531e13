#include "stages/implicit_product_stage.h"

#include "op/op_names.h"
#include "pipeline/eval_context.h"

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

// Only spaces between the two operands' own text: an unknown word folded in
// between (5 apples (3)) makes them two separate things, not a product.
bool side_by_side(const model::Element& a, const model::Element& b) {
  const auto& left = a.attr_text.attrs();
  const auto& right = b.attr_text.attrs();
  if (left.empty() || right.empty()) return false;
  const size_t from = left.back().start + left.back().len;
  const size_t to = right.front().start;
  if (to < from) return false;
  for (const char c : a.attr_text.range().text.substr(from, to - from))
    if (c != ' ' && c != '\t') return false;
  return true;
}

// "2x" with a variable x: the letter was read as the multiplication word,
// but nothing follows it to multiply, so it is the variable.
std::optional<model::Element> letter_variable(const model::ElementList& list, size_t i, pipeline::EvalContext& ctx) {
  if (i == 0 || list[i].value.op() != op::Op::Times || !left_operand(list[i - 1])) return std::nullopt;
  if (i + 1 < list.size() && (!list[i + 1].value.op() || list[i + 1].value.op() == op::Op::Open))
    return std::nullopt;
  const auto& attrs = list[i].attr_text.attrs();
  if (attrs.size() != 1) return std::nullopt;
  const text::Substr word{list[i].attr_text.range().text, attrs[0].start, attrs[0].len};
  if (word.as_str() != "x" && word.as_str() != "X") return std::nullopt;
  model::Value v = ctx.get_var(word.as_str());
  if (!v.number()) v = ctx.get_var("x");
  if (!v.number()) return std::nullopt;
  model::AttrText text(list[i].attr_text.range());
  text.attrs().push_back(model::TextAttr{static_cast<uint32_t>(word.start), static_cast<uint32_t>(word.len), model::AttrKind::Var});
  return model::Element{std::move(v), std::move(text)};
}

}  // namespace

std::optional<model::ElementList> ImplicitProductStage::eval(const model::ElementList& input,
                                                                pipeline::EvalContext& ctx) const {
  std::optional<model::ElementList> with_letters;
  for (size_t i = 1; i < input.size(); ++i) {
    if (auto var = letter_variable(input, i, ctx)) {
      if (!with_letters) with_letters = input;
      with_letters->get(i) = std::move(*var);
    }
  }
  const model::ElementList& list = with_letters ? *with_letters : input;
  std::optional<model::ElementList> out;
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    if (!left_operand(list[i]) || !right_operand(list[i + 1]) || !side_by_side(list[i], list[i + 1]) ||
        infix(list[i + 1])) {
      if (out) out->push(list[i + 1]);
      continue;
    }
    if (!out) out = list.slice(0, i + 1);
    // An operator of no width at the end of the left operand.
    const text::Substr& left = list[i].attr_text.range();
    const text::Substr at{left.text, left.end(), 0};
    out->push(model::Element{model::Value{}.with_op(op::Op::Times), model::AttrText(at, model::AttrKind::Op, at.start, 0)});
    out->push(list[i + 1]);
  }
  if (!out) return with_letters;
  return out;
}

bool ImplicitProductStage::infix(const model::Element& e) const {
  const auto name = e.value.func();
  if (!name || !functions_) return false;
  const fns::FuncDef* def = functions_->find(*name);
  return def && def->infix;
}

}  // namespace ravix::stages
