#pragma once
// Reduces whatever the earlier stages could not combine to one element: the
// first element's value over the text of the whole list.

#include "eval/evaluator.h"

namespace ravix::eval {

class FirstValue : public Evaluator {
 public:
  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "FirstValue"; }
};

}  // namespace ravix::eval
