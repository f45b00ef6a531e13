#pragma once
// Closes the gaps between the extracted tokens with plain-text elements, so
// that the list covers the whole line and no character is lost for
// highlighting or for names of variables.

#include "eval/evaluator.h"

namespace ravix::eval {

class StrFiller : public Evaluator {
 public:
  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "StrFiller"; }
};

}  // namespace ravix::eval
