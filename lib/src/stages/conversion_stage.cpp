#include "stages/conversion_stage.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "op/op_names.h"
#include "pipeline/eval_context.h"

namespace ravix::stages {

ConversionStage::ConversionStage(std::shared_ptr<const units::ConverterChain> chain) : chain_(std::move(chain)) {
  using namespace matcher;
  pattern_ = sequence(list(any_of(list(has_number(), has_datetime())), is_op(std::string(op::names::kConvert)), any_of(list(has_unit(), has_tz()))));
}

std::optional<model::ElementList> ConversionStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  // Operator splitting never splits at "in", so the conversion, when there
  // is one, always opens the list it belongs to.
  std::vector<matcher::Match> found = pattern_->matches(list, 0);
  if (found.empty()) return std::nullopt;
  const matcher::Match& m = found.front();
  std::optional<model::Value> converted = units::convert_value(list[m.start].value, list[m.end - 1].value, *chain_, ctx.conversion_env());
  model::ElementList out = list;
  if (!converted || converted->is_error()) {
    out.replace_with_value(0, out.size(), converted ? *converted : model::Value::error());
  } else {
    out.replace_with_value(m.start, m.end, std::move(*converted));
  }
  return out;
}

}  // namespace ravix::stages
