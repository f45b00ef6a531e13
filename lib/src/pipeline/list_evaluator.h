#pragma once
// Runs its stages one after another, each exactly once. Depth comes from
// stages that call the evaluation pipeline recursively on part of a line.

#include <cstdint>
#include <vector>

#include "op/op_names.h"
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

  void add(EvaluatorPtr stage);
  const std::vector<EvaluatorPtr>& stages() const { return stages_; }

  std::optional<model::ElementList> eval(const model::ElementList& list, EvalContext& ctx) const override;
  std::optional<model::ElementList> eval_part(const model::ElementList& part, EvalContext& ctx,
                                              const Evaluator& reached) const override;
  std::string_view name() const override { return "ListEvaluator"; }

  // For tests: with false every stage runs on every list, whatever it
  // declares it needs, so that a differential test can hold the skipping
  // to the answers of running everything (a wrong declaration silently
  // skips a stage). An operand's run then runs every stage too.
  void set_honour_needs(bool honour) { honour_needs_ = honour; }

 private:
  // Runs the stages from `from` on, and before it those that may change a
  // part of a list.
  std::optional<model::ElementList> run(const model::ElementList& list, EvalContext& ctx, size_t from) const;
  // The stages, as bits, that a list holding `holds` does not meet the
  // needs of.
  uint64_t unmet(uint32_t holds) const {
    if (!honour_needs_) return 0;
    return unmet_low_[holds & ((1u << kLowBits) - 1)] | unmet_high_[(holds >> kLowBits) & ((1u << (kNeedBits - kLowBits)) - 1)];
  }
  // What a list holds that the stages' needs are read from: its
  // attributes (model::key_bit()s) and, as the stages of a few operators
  // that those it holds meet, its operators. One walk of the list.
  struct Holdings {
    uint32_t keys = 0;
    uint64_t op_met = 0;
    bool operator==(const Holdings&) const = default;
  };
  Holdings holdings(const model::ElementList& list) const {
    Holdings h;
    for (const model::Element& e : list) {
      h.keys |= e.value.key_bits();
      if (const std::optional<op::Op> op = e.value.op()) h.op_met |= op_stages_[static_cast<size_t>(*op)];
    }
    if (h.keys & model::kPlainBit) h.op_met |= plain_met_;
    return h;
  }
  // The stages whose needs a list holding `h` does not meet.
  uint64_t unmet(const Holdings& h) const {
    if (!honour_needs_) return 0;
    return unmet(h.keys) | (op_needers_ & ~h.op_met);
  }
  // The stages that cannot change a list of `size` elements, or of one
  // element over some text.
  uint64_t too_short(const model::ElementList& list) const {
    if (!honour_needs_) return 0;
    const size_t size = list.size();
    if (size == 1 && list[0].attr_text.range().len > 0) return too_short_[1] | lone_passed_;
    return too_short_[size < kShortSizes ? size : kShortSizes - 1];
  }

  static constexpr size_t kMaxStages = 64;  // one bit each
  static constexpr size_t kNeedBits = 13;   // model::key_bit()s and kPlainBit

  bool honour_needs_ = true;
  std::vector<EvaluatorPtr> stages_;
  // The stages whose needs a list does not meet, by the attribute bits it
  // holds: the low seven bits index the first table, the others the second.
  // A run finds the stages that apply with two look-ups instead of asking
  // each stage in turn: most of them do not apply to most lists.
  static constexpr size_t kLowBits = 7;
  uint64_t unmet_low_[1u << kLowBits] = {};
  uint64_t unmet_high_[1u << (kNeedBits - kLowBits)] = {};
  // The stages' positions by their addresses, open-addressed: an operand's
  // run finds where the stage that asked for it stands without walking the
  // list of stages (two runs for every operator of a line). Kept small, as
  // a calculator's tables are zeroed when it is made.
  static constexpr size_t kIndexSlots = kMaxStages;  // a power of two
  static size_t slot_of(const Evaluator* stage) {
    return (reinterpret_cast<uintptr_t>(stage) >> 4) & (kIndexSlots - 1);
  }
  const Evaluator* slot_stage_[kIndexSlots] = {};
  uint8_t slot_index_[kIndexSlots] = {};
  // By operator (a slot for each bit of a set of them): the stages that
  // need one of a few operators and act on this one. Then the stages that
  // need one of a few operators.
  uint64_t op_stages_[32] = {};
  uint64_t op_needers_ = 0;
  // The stages of a few operators whose need a plain element meets too.
  uint64_t plain_met_ = 0;
  // Bit i: stage i may change a part.
  uint64_t part_mask_ = 0;
  // Bit i: stage i cannot change a list of one element over some text.
  uint64_t lone_passed_ = 0;
  // Bit i: stage i reads only whole lines.
  uint64_t line_only_ = 0;
  // By a list's size: the stages that need more elements than it has. The
  // last entry is for every size from it on.
  static constexpr size_t kShortSizes = 8;
  uint64_t too_short_[kShortSizes] = {};
};


// True when any element carries the error flag.
bool has_error(const model::ElementList& list);
// The first element's error value, so that a stage that fails a whole list
// keeps the reason; a plain error when there is none.
model::Value first_error(const model::ElementList& list);

}  // namespace ravix::pipeline
