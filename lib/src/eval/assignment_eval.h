#pragma once
// `name = expression`: evaluates the expression, stores its value under the
// name and makes the whole assignment one element carrying that value.

#include <cstddef>
#include <optional>

#include "eval/evaluator.h"

namespace ravix::eval {

class AssignmentEval : public Evaluator {
 public:
  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "AssignmentEval"; }
  uint32_t needs() const override { return text::key_bit(text::AttrKey::Op); }

  // Position of the "=" that splits an assignment: the first one with at
  // least one element before and after it.
  static std::optional<size_t> split_point(const text::ElementList& list);
};

// `text` without Unicode white space at either end.
std::string_view trim_space(std::string_view text);

}  // namespace ravix::eval
