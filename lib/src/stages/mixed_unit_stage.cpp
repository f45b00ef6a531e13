/*
 * Evaluates "<value> in <unit> and <unit>" at the end of a list. It checks the last four elements
 * and asks the mixed-units table whether the two units form a pair. It then reduces everything
 * before the conversion word with a nested pipeline run, converts that single number into the
 * smaller unit and tags it with the pair's display form.
 */
#include "stages/mixed_unit_stage.h"

#include "model/line_names.h"
#include "op/op_names.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "text/ascii.h"
#include "text/case_fold.h"
#include "units/mixed_units.h"

namespace ravix::stages {

namespace {

bool is_op(const model::Element& e, op::Op op) {
  return e.value.op() == op;
}

// A unit word alone (a target, not a quantity).
std::optional<std::string_view> bare_unit(const model::Element& e) {
  if (e.value.number()) return std::nullopt;
  return e.value.unit();
}

// The word "and", not a "+" (an element's text starts with the spaces before it).
bool is_and(const model::Element& e) {
  std::string_view text = e.attr_text.range().as_str();
  while (!text.empty() && text::ascii_space(text.front())) text.remove_prefix(1);
  return text::to_lower(text) == "and";
}

}  // namespace

std::optional<model::ElementList> MixedUnitStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  // <value> in <unit> and <unit>, at the end of the list.
  const size_t n = list.size();
  if (n < 5) return std::nullopt;
  // With n = 7, at = 3: the conversion word is at 3, the larger unit at 4, "and" at 5 and the
  // smaller unit at 6.
  const size_t at = n - 4;
  const model::Element& and_word = list[at + 2];
  if (!is_op(list[at], op::Op::Convert) || !is_op(and_word, op::Op::Plus) ||
      !is_and(and_word))
    return std::nullopt;
  const std::optional<std::string_view> big = bare_unit(list[at + 1]);
  // "in ft and in": the last "in" is the inch.
  std::optional<std::string_view> small = bare_unit(list[n - 1]);
  if (!small && is_op(list[n - 1], op::Op::Convert)) small = "inch";
  if (!big || !small) return std::nullopt;

  model::ElementList out = list;
  const std::optional<size_t> pair = units::find_mixed_pair(*big, *small);
  // Units that form no known pair make the line an error, named by the words from the first unit
  // to the last with leading spaces removed.
  if (!pair) {
    const text::Substr& first = list[at + 1].attr_text.range();
    const text::Substr& last = list[n - 1].attr_text.range();
    std::string_view words = first.text.substr(first.start, last.start + last.len - first.start);
    while (!words.empty() && text::ascii_space(words.front())) words.remove_prefix(1);
    out.replace_with_value(0, n, model::Value::error(ErrorKind::IncompatibleUnits, model::line_name(words)));
    return out;
  }
  model::ElementList left = list.slice(0, at);
  // The nested run reduces the left side; if it returns nothing, the unevaluated slice is used as
  // it stands.
  left = ctx.evaluator().eval(left, ctx).value_or(left);
  if (pipeline::has_error(left)) {
    out.replace_with_value(0, n, pipeline::first_error(left));
    return out;
  }
  // A left side that does not reduce to one number leaves the list unchanged for later stages.
  if (left.size() != 1 || !left[0].value.number()) return std::nullopt;
  model::Value target;
  target.set_unit(*small);
  std::optional<model::Value> converted = units::convert_value(left[0].value, target, *chain_, ctx.conversion_env());
  if (!converted || converted->is_error()) {
    out.replace_with_value(0, n, converted ? *converted : model::Value::error(ErrorKind::IncompatibleUnits));
    return out;
  }
  // The pair's representation marks the converted value to be shown in both units.
  converted->set_repr(model::mixed_pair_repr(*pair));
  out.replace_with_value(0, n, std::move(*converted));
  return out;
}

}  // namespace ravix::stages
