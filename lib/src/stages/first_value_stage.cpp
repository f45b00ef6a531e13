#include "stages/first_value_stage.h"

namespace ravix::stages {

std::optional<model::ElementList> FirstValueStage::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  if (list.empty()) return std::nullopt;
  // One element over some text is already what this stage would build:
  // every nested run ends here, so it is worth not copying.
  if (list.size() == 1 && list[0].attr_text.range().len > 0) return std::nullopt;
  model::ElementList out;
  out.push(model::Element{list[0].value, *list.attr_text_of(0, list.size())});
  return out;
}

}  // namespace ravix::stages
