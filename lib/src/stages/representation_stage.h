#pragma once
// "255 in hex": a number, the conversion word and a representation word
// become the number marked with that representation.

#include "matcher/matcher.h"
#include "pipeline/evaluator.h"

namespace ravix::stages {

class RepresentationStage : public pipeline::Evaluator {
 public:
  RepresentationStage();

  // Applies only at the start of the list: operator splitting hands each
  // side of an operator over separately, so "5 + 3 in hex" marks the 3.
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "RepresentationStage"; }
  uint32_t needs() const override {
    return model::key_bits_of(model::AttrKey::Number, model::AttrKey::Op, model::AttrKey::Repr);
  }

 private:
  matcher::MatcherPtr matcher_;
};

}  // namespace ravix::stages
