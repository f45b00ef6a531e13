#pragma once
// Runs its stages one after another, each exactly once. Depth comes from
// stages that call the evaluation pipeline recursively on part of a line.

#include <vector>

#include "pipeline/evaluator.h"

namespace ravix::pipeline {

class ListEvaluator : public Evaluator {
 public:
  // Pipeline runs nested deeper than this make the line an error instead of
  // exhausting the stack.
  static constexpr int64_t kMaxDepth = 1000;

  ListEvaluator() = default;
  explicit ListEvaluator(std::vector<EvaluatorPtr> stages) {
    for (EvaluatorPtr& stage : stages) add(std::move(stage));
  }

  void add(EvaluatorPtr stage) {
    needs_.push_back(stage->needs());
    stages_.push_back(std::move(stage));
  }
  const std::vector<EvaluatorPtr>& stages() const { return stages_; }

  std::optional<model::ElementList> eval(const model::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "ListEvaluator"; }

  // For tests: with false every stage runs on every list, whatever it
  // declares it needs, so that a differential test can hold the skipping
  // to the answers of running everything (a wrong declaration silently
  // skips a stage).
  void set_honour_needs(bool honour) { honour_needs_ = honour; }

 private:
  bool honour_needs_ = true;
  std::vector<EvaluatorPtr> stages_;
  std::vector<uint32_t> needs_;  // each stage's needs(), asked once
};

// The attributes the elements carry, as model::key_bit()s (and
// model::kPlainBit when some element carries none).
uint32_t key_bits(const model::ElementList& list);

// True when any element carries the error flag.
bool has_error(const model::ElementList& list);
// The first element's error value, so that a stage that fails a whole list
// keeps the reason; a plain error when there is none.
model::Value first_error(const model::ElementList& list);

}  // namespace ravix::pipeline
