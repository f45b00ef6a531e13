#include "stages/function_stage.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "model/line_names.h"
#include "op/op_names.h"
#include "pipeline/clock.h"
#include "pipeline/eval_context.h"

namespace ravix::stages {

namespace {

// An argument that is the first of a bracketed list: its text opens the bracket.
bool written_as_call(const model::Element& arg) {
  const auto& attrs = arg.attr_text.attrs();
  return !attrs.empty() && attrs[0].kind == model::AttrKind::Op && arg.attr_text.range().text.substr(attrs[0].start, 1) == "(";
}

// A first argument that a comma ends: the call's brackets hold more.
bool more_in_call(const model::Element& arg) {
  const auto& attrs = arg.attr_text.attrs();
  return !attrs.empty() && attrs.back().kind == model::AttrKind::Op &&
         arg.attr_text.range().text.substr(attrs.back().start, 1) == ",";
}

bool is_sign(const model::Element& e) {
  const auto op = e.value.op();
  return op == op::Op::Minus || op == op::Op::Plus;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

FunctionStage::FunctionStage(std::shared_ptr<const fns::FuncRegistry> registry)
    : registry_(std::move(registry)),
      // The numbers after the function are taken: those it has no use for
      // make the line an error.
      pattern_(matcher::finder(
          matcher::sequence(matcher::list(matcher::has_func(), matcher::repeat(std::nullopt, matcher::has_number()))))) {}

std::optional<model::ElementList> FunctionStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  const std::vector<matcher::Match> found = pattern_->matches(list, 0);
  if (found.empty()) return std::nullopt;
  model::ElementList out = list;
  // Last match first, so that replacing one leaves the positions of the
  // earlier ones intact.
  for (auto m = found.rbegin(); m != found.rend(); ++m) {
    size_t start = m->start;
    const size_t i = m->start;
    const auto name = out[i].value.func();
    if (!name) continue;
    const fns::FuncDef* def = registry_->find(*name);
    // The element after the function word is its argument whatever it is: in
    // practice a number or the value of a bracketed expression. A function
    // of several arguments takes the numbers after it (the brackets of a
    // call hold one element per argument).
    std::vector<model::Value> args;
    const size_t end = m->end;
    if (def && def->infix && i > 0 && out[i - 1].value.number() && m->end == i + 2) {
      // "10 choose 3": the number before the word is the first argument.
      start = i - 1;
      args = {out[i - 1].value, out[i + 1].value};
    } else {
      if (i + 1 < out.size()) args.push_back(out[i + 1].value);
      for (size_t k = i + 2; k < m->end; ++k) args.push_back(out[k].value);
    }
    if (def && def->max_args != fns::kVariadic && args.size() > def->max_args) {
      if (i + 1 < out.size() && written_as_call(out[i + 1]) && more_in_call(out[i + 1])) {
        // More arguments in the brackets than the function takes.
        out.replace_with_value(start, end, model::Value::error());
        continue;
      }
      if (end > i + 1 + def->max_args) {
        // "sqrt 16 4": a number after the argument belongs to nothing, and
        // dropping it would answer with a number made of pieces.
        const size_t extra = i + 1 + def->max_args;
        const std::string_view left_over = out.attr_text_of(extra, end)->range().as_str();
        out.replace_with_value(start, end, model::Value::error(ErrorKind::UnusedValue, model::line_name(trimmed(left_over))));
        continue;
      }
    }
    std::optional<model::Value> result = registry_->call(*name, args, pipeline::clock_of(ctx));
    if (!result) continue;
    // A sign before the function applies to its value ("-sqrt 4" is -2):
    // at the start, or after an operator that leaves it a sign.
    if (start > 0 && result->number() && !result->is_error() && is_sign(out[start - 1]) &&
        (start == 1 || (out[start - 2].value.op() && !out[start - 2].value.number()))) {
      if (out[start - 1].value.op() == op::Op::Minus) result->set_number(result->number()->neg());
      --start;
    }
    out.replace_with_value(start, end, std::move(*result));
  }
  return out;
}

}  // namespace ravix::stages
