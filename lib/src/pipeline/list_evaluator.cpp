#include "pipeline/list_evaluator.h"

#include <iterator>
#include <stdexcept>

#include "log/log.h"
#include "pipeline/eval_context.h"

namespace ravix::pipeline {

bool has_error(const model::ElementList& list) {
  for (const model::Element& e : list)
    if (e.value.is_error()) return true;
  return false;
}

model::Value first_error(const model::ElementList& list) {
  for (const model::Element& e : list)
    if (e.value.is_error()) return e.value;
  return model::Value::error();
}

void ListEvaluator::add(EvaluatorPtr stage) {
  const size_t i = stages_.size();
  if (i >= kMaxStages) throw std::length_error("a pipeline of more than 64 stages");
  const uint32_t needs = stage->needs();
  if (needs >> kNeedBits) throw std::logic_error("a stage needs an attribute bit the pipeline does not know");
  // The last size stands for every longer one: no stage may need that many.
  if (stage->min_size() >= kShortSizes) throw std::logic_error("a stage needs more elements than the pipeline tells apart");
  const uint64_t bit = uint64_t{1} << i;
  const uint32_t low = needs & ((1u << kLowBits) - 1), high = needs >> kLowBits;
  // A stage that needs none of a half's bits is never unmet there: most
  // stages need one or two bits, and each half is a walk of every holding.
  // Written without a branch, so that the compiler can do several holdings
  // at a time.
  if (low != 0)
    for (uint32_t holds = 0; holds < std::size(unmet_low_); ++holds)
      unmet_low_[holds] |= bit & (uint64_t{0} - uint64_t{(holds & low) != low});
  if (high != 0)
    for (uint32_t holds = 0; holds < std::size(unmet_high_); ++holds)
      unmet_high_[holds] |= bit & (uint64_t{0} - uint64_t{(holds & high) != high});
  if (const uint32_t ops = stage->needs_op_of()) {
    op_needers_ |= bit;
    if (stage->or_plain()) plain_met_ |= bit;
    for (uint32_t left = ops; left != 0; left &= left - 1) op_stages_[__builtin_ctz(left)] |= bit;
  }
  if (stage->may_change_part()) part_mask_ |= bit;
  if (stage->line_only()) line_only_ |= bit;
  if (!stage->may_change_lone()) lone_passed_ |= bit;
  for (size_t size = 0; size < kShortSizes; ++size)
    if (size < stage->min_size()) too_short_[size] |= bit;
  stages_.push_back(std::move(stage));
  size_t slot = slot_of(stages_.back().get());
  while (slot_stage_[slot]) slot = (slot + 1) & (kIndexSlots - 1);  // never full: a slot per stage
  slot_stage_[slot] = stages_.back().get();
  slot_index_[slot] = static_cast<uint8_t>(i);
}

std::optional<model::ElementList> ListEvaluator::eval(const model::ElementList& list, EvalContext& ctx) const {
  return run(list, ctx, 0);
}

std::optional<model::ElementList> ListEvaluator::eval_part(const model::ElementList& part, EvalContext& ctx,
                                                           const Evaluator& reached) const {
  // At most every slot is probed: a full table holds no empty one to stop at.
  for (size_t slot = slot_of(&reached), probed = 0; probed < kIndexSlots && slot_stage_[slot];
       slot = (slot + 1) & (kIndexSlots - 1), ++probed)
    if (slot_stage_[slot] == &reached) return run(part, ctx, slot_index_[slot]);
  return run(part, ctx, 0);  // a stage of another pipeline: the whole run
}

std::optional<model::ElementList> ListEvaluator::run(const model::ElementList& list, EvalContext& ctx, size_t from) const {
  const int64_t level = ctx.eval_level();
  if (level >= kMaxDepth || !ctx.charge(list.size())) {
    // Too deep, or too much work, to be a real expression: answer an error
    // rather than recurse on. Or the host asked the line to stop.
    model::ElementList err;
    text::Substr whole = list.empty() ? text::Substr{} : list.attr_text_of(0, list.size())->range();
    const ErrorKind kind = level >= kMaxDepth ? ErrorKind::TooDeep
                           : ctx.interrupted()  ? ErrorKind::Interrupted
                                                : ErrorKind::TooMuchWork;
    err.push(model::Element{model::Value::error(kind), model::AttrText(whole)});
    return err;
  }
  ctx.set_eval_level(level + 1);
  // Stages read the input itself until one replaces it: nested runs see a
  // part of the line at every level, and a copy each would make deep input
  // quadratic in time and memory.
  std::optional<model::ElementList> replaced;
  Holdings holds = holdings(list);
  // A nested run is a part of a line: the stages of whole lines pass it.
  const uint64_t passed = level > 0 && honour_needs_ ? line_only_ : 0;
  uint64_t skipped = unmet(holds) | too_short(list) | passed;
  // The stages still to visit, as bits: from `from` on, and before it those
  // that may change a part (an operand's run passes over the others).
  const uint64_t all = stages_.size() == kMaxStages ? ~uint64_t{0} : (uint64_t{1} << stages_.size()) - 1;
  const uint64_t from_on = from >= kMaxStages ? 0 : all & ~((uint64_t{1} << from) - 1);
  uint64_t todo = honour_needs_ ? from_on | (all & part_mask_ & ~from_on) : all;
  while (const uint64_t runnable = todo & ~skipped) {
    const size_t i = static_cast<size_t>(__builtin_ctzll(runnable));
    todo &= ~((uint64_t{2} << i) - 1);  // this stage and the ones passed over
    const EvaluatorPtr& stage = stages_[i];
    std::optional<model::ElementList> next = stage->eval(replaced ? *replaced : list, ctx);
    if (!next) continue;
    log::debug("ravix::pipeline::list_eval",
               [&] { return std::string(stage->name()) + ": " + next->to_string(); });
    // One scan tells both what the new list holds and whether it may hold
    // an error.
    const Holdings next_holds = holdings(*next);
    if ((next_holds.keys & model::key_bit(model::AttrKey::Error)) && has_error(*next)) {
      ctx.set_eval_level(level);
      return next;
    }
    if (!next->empty()) {
      // A list of one element is looked at again for its text.
      const size_t size = next->size();
      if (next_holds != holds || size != (replaced ? *replaced : list).size() || size == 1)
        skipped = unmet(next_holds) | too_short(*next) | passed;
      replaced = std::move(next);
      holds = next_holds;
    }
  }
  ctx.set_eval_level(level);
  if (!replaced) return list;
  return replaced;
}

}  // namespace ravix::pipeline
