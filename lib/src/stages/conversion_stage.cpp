#include "stages/conversion_stage.h"

#include "model/line_names.h"
#include "op/op_names.h"
#include "pipeline/eval_context.h"

namespace ravix::stages {

namespace {

// The words after the conversion word of "<date-time> in <words>", once the
// words have been folded into it.
std::optional<std::string_view> unread_zone(const model::ElementList& list) {
  if (list.size() != 2 || !list[0].value.datetime() || list[1].value.op() != op::Op::Convert) return std::nullopt;
  const model::AttrText& t = list[1].attr_text;
  size_t after = std::string_view::npos;
  for (const model::TextAttr& a : t.attrs())
    if (a.kind == model::AttrKind::Op) after = a.start + a.len;
  if (after == std::string_view::npos || after > t.range().end()) return std::nullopt;
  std::string_view rest = t.range().text.substr(after, t.range().end() - after);
  const size_t a = rest.find_first_not_of(" \t"), b = rest.find_last_not_of(" \t");
  if (a == std::string_view::npos) return std::nullopt;
  return rest.substr(a, b - a + 1);
}

// A number or date-time, the conversion word, a unit or zone: three
// single elements from the list's start.
bool is_conversion(const model::ElementList& list) {
  if (list.size() < 3) return false;
  const model::Value& from = list[0].value;
  const model::Value& to = list[2].value;
  return (from.has_number() || from.datetime()) && list[1].value.op() == op::Op::Convert &&
         (to.has(model::AttrKey::Unit) || to.has(model::AttrKey::Tz));
}

}  // namespace

ConversionStage::ConversionStage(std::shared_ptr<const units::ConverterChain> chain) : chain_(std::move(chain)) {}

std::optional<model::ElementList> ConversionStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  // Operator splitting splits at a conversion that follows arithmetic (it
  // is the loosest split there), so the conversion, when there is one,
  // always opens the list it belongs to.
  if (!is_conversion(list)) {
    // "now in Tokio": a date-time converted to a word that names no zone is
    // an error, not the time shown where it was.
    if (std::optional<std::string_view> word = unread_zone(list)) {
      model::ElementList out = list;
      out.replace_with_value(0, out.size(), model::Value::error(ErrorKind::UnknownZone, model::line_name(*word)));
      return out;
    }
    return std::nullopt;
  }
  std::optional<model::Value> converted = units::convert_value(list[0].value, list[2].value, *chain_, ctx.conversion_env());
  model::ElementList out = list;
  if (!converted || converted->is_error()) {
    out.replace_with_value(0, out.size(), converted ? *converted : model::Value::error());
  } else {
    out.replace_with_value(0, 3, std::move(*converted));
  }
  return out;
}

}  // namespace ravix::stages
