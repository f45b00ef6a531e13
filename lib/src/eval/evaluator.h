#pragma once
// The interface of every pipeline stage: extractors, evaluators and the two
// drivers that chain them.

#include <memory>
#include <optional>
#include <string_view>

#include "text/element_list.h"

namespace ravix::eval {

class EvalContext;

class Evaluator {
 public:
  virtual ~Evaluator() = default;
  // Nothing when the stage does not apply; otherwise a new list that
  // replaces the given one (which is never modified).
  virtual std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const = 0;
  // The stage's type name, for debug logs.
  virtual std::string_view name() const = 0;
};

using EvaluatorPtr = std::unique_ptr<Evaluator>;

}  // namespace ravix::eval
