#include "fns/fn_evaluator.h"

#include "eval/eval_context.h"
#include "matcher/combinators.h"
#include "matcher/element_matchers.h"

namespace ravix::fns {

namespace {

// An argument that is the first of a bracketed list: its text opens the bracket.
bool written_as_call(const text::Element& arg) {
  const auto& attrs = arg.attr_text.attrs();
  return !attrs.empty() && attrs[0].kind == text::AttrKind::Op && arg.attr_text.range().text.substr(attrs[0].start, 1) == "(";
}

}  // namespace

FuncEvaluator::FuncEvaluator(std::shared_ptr<const FuncRegistry> registry)
    : registry_(std::move(registry)),
      // The numbers after the function are taken so that they disappear with
      // it ("sqrt 16 4" is 4); only the first is its argument.
      pattern_(matcher::finder(
          matcher::sequence(matcher::list(matcher::has_func(), matcher::repeat(std::nullopt, matcher::has_number()))))) {}

std::optional<text::ElementList> FuncEvaluator::eval(const text::ElementList& list, eval::EvalContext& ctx) const {
  const std::vector<matcher::Match> found = pattern_->matches(list, 0);
  if (found.empty()) return std::nullopt;
  text::ElementList out = list;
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
    std::vector<text::Value> args;
    if (i + 1 < out.size()) args.push_back(out[i + 1].value);
    for (size_t k = i + 2; k < m->end; ++k) args.push_back(out[k].value);
    const FuncDef* def = registry_->find(*name);
    if (def && def->max_args != kVariadic && args.size() > def->max_args && i + 1 < out.size() &&
        written_as_call(out[i + 1])) {
      // More arguments in the brackets than the function takes.
      out.replace_with_value(m->start, m->end, text::Value::error());
      continue;
    }
    std::optional<text::Value> result = registry_->call(*name, args, ctx);
    if (result) out.replace_with_value(m->start, m->end, std::move(*result));
  }
  return out;
}

}  // namespace ravix::fns
