#include "stages/first_value_stage.h"

namespace ravix::stages {

std::optional<model::ElementList> FirstValueStage::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  if (list.empty()) return std::nullopt;
  // One element over some text is already what this stage would build:
  // every nested run ends here, so it is worth not copying.
  if (list.size() == 1 && list[0].attr_text.range().len > 0) return std::nullopt;
  model::ElementList out;
  // A second value that nothing combined with the first (1, 2, 3; 20 of 50;
  // 1+1 and 2+2 on two lines) would be dropped: the line's answer would be
  // a part of it. Unknown words between values are labels and drop freely.
  for (size_t i = 1; i < list.size(); ++i) {
    if (list[i].value.number()) {
      out.push(model::Element{model::Value::error(), *list.attr_text_of(0, list.size())});
      return out;
    }
  }
  out.push(model::Element{list[0].value, *list.attr_text_of(0, list.size())});
  return out;
}

}  // namespace ravix::stages
