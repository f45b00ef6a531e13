#pragma once
// A word the calculator does not know, written as a call (oishfod(3)), makes
// the line an error that names the word: reading only the bracket would
// answer a question the user did not ask. A word apart from a bracket stays
// a label.

#include <optional>
#include <string_view>

#include "pipeline/evaluator.h"

namespace ravix::stages {

class UnknownCallStage : public pipeline::Evaluator {
 public:
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "UnknownCallStage"; }
  uint32_t needs() const override { return model::kPlainBit; }
  // Its words are plain text, which an operand holds only as an empty "()"
  // group; a call of an unknown word fails the whole line at once.
  bool may_change_part() const override { return false; }
};

}  // namespace ravix::stages
