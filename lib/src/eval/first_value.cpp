#include "eval/first_value.h"

namespace ravix::eval {

std::optional<text::ElementList> FirstValue::eval(const text::ElementList& list, EvalContext&) const {
  if (list.empty()) return std::nullopt;
  // One element over some text is already what this stage would build:
  // every nested run ends here, so it is worth not copying.
  if (list.size() == 1 && list[0].attr_text.range().len > 0) return std::nullopt;
  text::ElementList out;
  out.push(text::Element{list[0].value, *list.attr_text_of(0, list.size())});
  return out;
}

}  // namespace ravix::eval
