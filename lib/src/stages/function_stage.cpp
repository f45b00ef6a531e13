#include "stages/function_stage.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "pipeline/eval_context.h"

namespace ravix::stages {

FunctionStage::FunctionStage(std::shared_ptr<const fns::FuncRegistry> registry)
    : registry_(std::move(registry)),
      // The numbers after the function are taken so that they disappear with
      // it ("sqrt 16 4" is 4); only the first is its argument.
      pattern_(matcher::finder(
          matcher::sequence(matcher::list(matcher::has_func(), matcher::repeat(std::nullopt, matcher::has_number()))))) {}

std::optional<model::ElementList> FunctionStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  const std::vector<matcher::Match> found = pattern_->matches(list, 0);
  if (found.empty()) return std::nullopt;
  model::ElementList out = list;
  // Last match first, so that replacing one leaves the positions of the
  // earlier ones intact.
  for (auto m = found.rbegin(); m != found.rend(); ++m) {
    const size_t i = m->start;
    const auto name = out[i].value.func();
    if (!name) continue;
    // The element after the function word is its argument whatever it is: in
    // practice a number or the value of a bracketed expression.
    std::vector<model::Value> args;
    if (i + 1 < out.size()) args.push_back(out[i + 1].value);
    std::optional<model::Value> result = registry_->call(*name, args, ctx.clock());
    if (result) out.replace_with_value(m->start, m->end, std::move(*result));
  }
  return out;
}

}  // namespace ravix::stages
