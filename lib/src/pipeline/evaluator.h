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
  // Operators (op::op_bit()s) of which a list must hold at least one for
  // the stage to change it: a stage of a few operators is passed over on
  // the many lists that hold others (or none) without being called. Zero:
  // no such condition. Asked once, when the stage joins a pipeline.
  virtual uint32_t needs_op_of() const { return 0; }
  // With needs_op_of(): a list that holds an element of plain text (no
  // field at all) meets that need as well.
  virtual bool or_plain() const { return false; }
  // Whether the stage, once it has run over a whole list, may still change
  // a part of that list: a reading anchored at the list's ends, or one that
  // pairs neighbours and can pair the result again. An operand of an
  // operator is such a part; false lets its run pass over the stage.
  virtual bool may_change_part() const { return true; }
  // Whether the stage reads only a whole line: a nested run (an operand, the
  // inside of brackets) passes over it.
  virtual bool line_only() const { return false; }
  // The fewest elements of a list the stage can change: a run over a
  // shorter list (most operands are one element) passes over it. One: no
  // such condition.
  virtual size_t min_size() const { return 1; }
  // Whether the stage may change a list of one element over some text,
  // what every operand and most lines come down to: false lets a run over
  // such a list pass it.
  virtual bool may_change_lone() const { return true; }
  // Reduces `part`, a part of a list that this pipeline has brought up to
  // `reached`, one of its stages (the operator split evaluating an
  // operand): the stages from `reached` on, and of those before it only the
  // ones that may change a part. One pipeline run per line instead of a
  // whole new one per operand. An evaluator that is no pipeline evaluates
  // the part as a whole.
  virtual std::optional<model::ElementList> eval_part(const model::ElementList& part, EvalContext& ctx,
                                                      const Evaluator& reached) const {
    (void)reached;
    return eval(part, ctx);
  }
};

using EvaluatorPtr = std::unique_ptr<Evaluator>;

}  // namespace ravix::pipeline
