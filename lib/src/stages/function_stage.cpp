#include "stages/function_stage.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "pipeline/eval_context.h"

namespace ravix::stages {

namespace {

// An argument that is the first of a bracketed list: its text opens the bracket.
bool written_as_call(const model::Element& arg) {
  const auto& attrs = arg.attr_text.attrs();
  return !attrs.empty() && attrs[0].kind == model::AttrKind::Op && arg.attr_text.range().text.substr(attrs[0].start, 1) == "(";
}

}  // namespace

FunctionStage::FunctionStage(std::shared_ptr<const fns::FuncRegistry> registry)
    : registry_(std::move(registry)),
      // The numbers after the function are taken so that they disappear with
      // it ("sqrt 16 4" is 4).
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
    // practice a number or the value of a bracketed expression. A function
    // of several arguments takes the numbers after it (the brackets of a
    // call hold one element per argument); further numbers are swallowed.
    std::vector<model::Value> args;
    if (i + 1 < out.size()) args.push_back(out[i + 1].value);
    for (size_t k = i + 2; k < m->end; ++k) args.push_back(out[k].value);
    const fns::FuncDef* def = registry_->find(*name);
    if (def && def->max_args != fns::kVariadic && args.size() > def->max_args && i + 1 < out.size() &&
        written_as_call(out[i + 1])) {
      // More arguments in the brackets than the function takes.
      out.replace_with_value(m->start, m->end, model::Value::error());
      continue;
    }
    std::optional<model::Value> result = registry_->call(*name, args, ctx.clock());
    if (result) out.replace_with_value(m->start, m->end, std::move(*result));
  }
  return out;
}

}  // namespace ravix::stages
