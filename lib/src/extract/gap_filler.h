#pragma once
// Closes the gaps between the extracted tokens with plain-text elements, so
// that no word of the line is lost for highlighting or for names of
// variables. A gap of blanks alone makes none: the line's text still tells
// whether two tokens stand apart.

#include "pipeline/evaluator.h"

namespace ravix::extract {

class GapFiller : public pipeline::Evaluator {
 public:
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "GapFiller"; }
};

}  // namespace ravix::extract
