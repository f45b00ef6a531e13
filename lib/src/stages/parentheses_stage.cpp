#include "stages/parentheses_stage.h"

#include <algorithm>

#include "model/small_vec.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "op/op_names.h"

namespace ravix::stages {

namespace {

// `a` then `b`, as one text (the merge of two neighbouring elements).
model::AttrText joined(const model::AttrText& a, const model::AttrText& b) {
  model::AttrText out(text::Substr{a.range().text, 0, 0});
  out.merge(a);
  out.merge(b);
  return out;
}

// The elements of `slice` evaluated as one expression each between the
// top-level argument separators of a call (gcd(1071, 462)), each reduced to
// one element; a separator's text joins the argument before it.
model::ElementList evaluate_arguments(const model::ElementList& inside, pipeline::EvalContext& ctx) {
  model::ElementList out;
  size_t start = 0;
  int64_t depth = 0;
  auto argument = [&](size_t end) {
    model::ElementList part = inside.slice(start, end);
    if (part.empty()) return;
    std::optional<model::ElementList> evaluated = ctx.evaluator().eval(part, ctx);
    out.append(std::move(evaluated ? *evaluated : part));
  };
  for (size_t i = 0; i < inside.size(); ++i) {
    const auto op = inside[i].value.op();
    if (op == op::Op::Open) ++depth;
    if (op == op::Op::Close) --depth;
    if (op != op::Op::Separator || depth != 0) continue;
    argument(i);
    if (out.empty()) {
      out.push(model::Element{model::Value::error(), inside[i].attr_text});  // an argument is missing
    } else {
      model::Element& last = out.get(out.size() - 1);
      last.attr_text = joined(last.attr_text, inside[i].attr_text);
    }
    start = i + 1;
  }
  argument(inside.size());
  return out;
}

// The group's own element list: the evaluated inside, with the text of "("
// joined to its first element and that of ")" to its last, so the group's
// range runs from "(" to ")"; "()" is one element without a value. The
// brackets of a function call hold its arguments, one element each.
model::ElementList evaluate_group(const model::ElementList& list, const ParenGroup& g, pipeline::EvalContext& ctx) {
  const model::AttrText& open = list[g.open].attr_text;
  const model::AttrText& close = list[g.close].attr_text;
  const bool call = g.open > 0 && list[g.open - 1].value.func();
  model::ElementList out;
  if (g.open + 1 < g.close) {
    model::ElementList inside = list.slice(g.open + 1, g.close);
    if (call) {
      out = evaluate_arguments(inside, ctx);
    } else {
      std::optional<model::ElementList> evaluated = ctx.evaluator().eval(inside, ctx);
      out = std::move(evaluated ? *evaluated : inside);
    }
  }
  if (out.empty()) {
    out.push(model::Element{model::Value{}, joined(open, close)});
    return out;
  }
  model::Element& last = out.get(out.size() - 1);
  last.attr_text = joined(last.attr_text, close);
  model::Element& first = out.get(0);
  first.attr_text = joined(open, first.attr_text);
  return out;
}

// Whether evaluating the group would nest pipeline runs past the limit. Such
// a line ends in an error anyway, but reaching it level by level copies the
// line at every level; answering at once keeps deep input cheap. Only when
// nothing inside can stop the descent: an assignment leaves its name part
// unevaluated, so a group holding "=" takes the ordinary way.
bool too_deep(const model::ElementList& list, const ParenGroup& g, int64_t level) {
  int64_t depth = 0, deepest = 0;  // the most "(" open around an inner element
  for (size_t i = g.open; i <= g.close; ++i) {
    const auto op = list[i].value.op();
    if (op == op::Op::Assign) return false;
    if (op == op::Op::Close) --depth;
    if (i != g.open && i != g.close) deepest = std::max(deepest, depth);
    if (op == op::Op::Open) ++depth;
  }
  // The run for the inside of the outermost group reads the current level.
  return deepest > 0 && level + deepest - 1 >= pipeline::ListEvaluator::kMaxDepth;
}

}  // namespace

std::vector<ParenGroup> find_groups(const model::ElementList& list) {
  // One pass with a stack of open positions pairs every "(" with the first
  // ")" that brings its depth back to zero, which is what a walk from each
  // "(" would find, but in linear time even for thousands of unbalanced "(".
  std::vector<ParenGroup> groups;
  // Kept in place up to a depth of eight, more than a line written by hand
  // reaches: pairing its brackets makes no allocation for them.
  model::SmallVec<size_t, 8> open;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto op = list[i].value.op();
    if (op == op::Op::Open) {
      open.push_back(i);
    } else if (op == op::Op::Close && !open.empty()) {
      const size_t start = open.back();
      open.truncate(open.size() - 1);
      // Inner groups were recorded first; the enclosing group replaces them.
      while (!groups.empty() && groups.back().open > start) groups.pop_back();
      groups.push_back({start, i});
    }
  }
  return groups;
}

std::optional<model::ElementList> ParenthesesStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  // Most lines open no parenthesis: said by one look at each element,
  // before the groups are paired up.
  bool opens = false;
  for (const model::Element& e : list)
    if (e.value.op() == op::Op::Open) {
      opens = true;
      break;
    }
  if (!opens) return std::nullopt;
  const std::vector<ParenGroup> groups = find_groups(list);
  // Nothing to do is said without a copy: every nested run of a long
  // operator chain passes through here.
  if (groups.empty()) return std::nullopt;
  // From the last group back. The output is put together only afterwards: a
  // copy of the line made before the groups are evaluated would be held at
  // every level of deep nesting.
  std::vector<model::ElementList> evaluated(groups.size());
  for (size_t i = groups.size(); i-- > 0;) {
    const ParenGroup& g = groups[i];
    if (too_deep(list, g, ctx.eval_level())) {
      evaluated[i] = list.slice(g.open, g.close + 1);
      evaluated[i].replace_with_value(0, evaluated[i].size(), model::Value::error(ErrorKind::TooDeep));
    } else {
      evaluated[i] = evaluate_group(list, g, ctx);
    }
  }
  model::ElementList out;
  size_t next = 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    for (; next < groups[i].open; ++next) out.push(list[next]);
    out.append(std::move(evaluated[i]));
    next = groups[i].close + 1;
  }
  for (; next < list.size(); ++next) out.push(list[next]);
  return out;
}

}  // namespace ravix::stages
