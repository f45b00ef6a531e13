#pragma once
// The interface of every pipeline stage: extractors, evaluators and the two
// drivers that chain them.

#include <memory>
#include <optional>
#include <string_view>

#include "model/element_list.h"

namespace ravix::pipeline {

class EvalContext;

class Evaluator {
 public:
  virtual ~Evaluator() = default;
  // Nothing when the stage does not apply; otherwise a new list that
  // replaces the given one (which is never modified).
  virtual std::optional<model::ElementList> eval(const model::ElementList& list, EvalContext& ctx) const = 0;
  // The stage's type name, for debug logs.
  virtual std::string_view name() const = 0;
  // Attributes (model::key_bit()s, model::kPlainBit) that must each be carried
  // by some element of a list for the stage to change it: the pipeline
  // passes over a stage whose needs a list does not meet without calling it.
  // A nested run over one number meets almost none. Zero: no such condition.
  // Asked once, when the stage joins a pipeline.
  virtual uint32_t needs() const { return 0; }
};

using EvaluatorPtr = std::unique_ptr<Evaluator>;

}  // namespace ravix::pipeline
