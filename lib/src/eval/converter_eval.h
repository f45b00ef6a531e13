#pragma once
// "<quantity or date-time> in <unit or zone>" at the start of a list: the
// conversion stage. A conversion that is asked for and impossible is an
// error of the line.

#include <memory>

#include "eval/evaluator.h"
#include "matcher/matcher.h"
#include "units/converter.h"

namespace ravix::eval {

class ConverterEval final : public Evaluator {
 public:
  explicit ConverterEval(std::shared_ptr<const units::ConverterChain> chain);

  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "ConverterEval"; }
  uint32_t needs() const override { return text::key_bit(text::AttrKey::Op); }

 private:
  matcher::MatcherPtr pattern_;
  std::shared_ptr<const units::ConverterChain> chain_;
};

}  // namespace ravix::eval
