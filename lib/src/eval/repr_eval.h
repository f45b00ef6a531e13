#pragma once
// "255 in hex": a number, the conversion word and a representation word
// become the number marked with that representation.

#include "eval/evaluator.h"
#include "matcher/matcher.h"

namespace ravix::eval {

class ReprConverterEval : public Evaluator {
 public:
  ReprConverterEval();

  // Applies only at the start of the list: operator splitting hands each
  // side of an operator over separately, so "5 + 3 in hex" marks the 3.
  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "ReprConverterEval"; }
  uint32_t needs() const override {
    return text::key_bits_of(text::AttrKey::Number, text::AttrKey::Op, text::AttrKey::Repr);
  }

 private:
  matcher::MatcherPtr matcher_;
};

}  // namespace ravix::eval
