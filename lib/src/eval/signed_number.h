#pragma once
// Turns a "+" or "-" that stands directly before a number into that number's
// sign. Operator splitting runs first and takes every operator with operands
// on both sides, so only leading signs and signs after operators remain.

#include "eval/evaluator.h"
#include "matcher/matcher.h"

namespace ravix::eval {

class SignedNumberEval : public Evaluator {
 public:
  SignedNumberEval();

  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "SignedNumberEval"; }
  uint32_t needs() const override { return text::key_bits_of(text::AttrKey::Op, text::AttrKey::Number); }

 private:
  matcher::MatcherPtr matcher_;
};

}  // namespace ravix::eval
