#include "pipeline/list_evaluator.h"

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

uint32_t key_bits(const model::ElementList& list) {
  uint32_t bits = 0;
  for (const model::Element& e : list) bits |= e.value.key_bits();
  return bits;
}

std::optional<model::ElementList> ListEvaluator::eval(const model::ElementList& list, EvalContext& ctx) const {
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
  uint32_t holds = key_bits(list);
  for (size_t i = 0; i < stages_.size(); ++i) {
    const EvaluatorPtr& stage = stages_[i];
    if ((holds & needs_[i]) != needs_[i] && honour_needs_) continue;
    std::optional<model::ElementList> next = stage->eval(replaced ? *replaced : list, ctx);
    if (!next) continue;
    log::debug("ravix::pipeline::list_eval",
               [&] { return std::string(stage->name()) + ": " + next->to_string(); });
    // One scan tells both what the new list holds and whether it may hold
    // an error.
    const uint32_t next_holds = key_bits(*next);
    if ((next_holds & model::key_bit(model::AttrKey::Error)) && has_error(*next)) {
      ctx.set_eval_level(level);
      return next;
    }
    if (!next->empty()) {
      replaced = std::move(next);
      holds = next_holds;
    }
  }
  ctx.set_eval_level(level);
  if (!replaced) return list;
  return replaced;
}

}  // namespace ravix::pipeline
