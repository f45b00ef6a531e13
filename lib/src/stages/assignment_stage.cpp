#include "stages/assignment_stage.h"

#include <string>

#include "model/line_names.h"
#include "pipeline/eval_context.h"
#include "op/op_names.h"

namespace ravix::stages {

namespace {

// Length of the Unicode White_Space character that starts at `s`, 0 if none.
size_t space_at_front(std::string_view s) {
  if (s.empty()) return 0;
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  if (c == ' ' || (c >= 0x09 && c <= 0x0d)) return 1;
  if (s.size() >= 2 && c == 0xc2 && (b(1) == 0x85 || b(1) == 0xa0)) return 2;
  if (s.size() >= 3 && c == 0xe1 && b(1) == 0x9a && b(2) == 0x80) return 3;  // U+1680
  if (s.size() >= 3 && c == 0xe2 && b(1) == 0x80 &&
      (b(2) <= 0x8a || b(2) == 0xa8 || b(2) == 0xa9 || b(2) == 0xaf))  // U+2000..200A, 2028, 2029, 202F
    return 3;
  if (s.size() >= 3 && c == 0xe2 && b(1) == 0x81 && b(2) == 0x9f) return 3;  // U+205F
  if (s.size() >= 3 && c == 0xe3 && b(1) == 0x80 && b(2) == 0x80) return 3;  // U+3000
  return 0;
}

// Length of the white-space character that ends `s`, 0 if none.
size_t space_at_back(std::string_view s) {
  // Characters are at most 3 bytes long here; try each possible start.
  for (size_t n = 1; n <= 3 && n <= s.size(); ++n)
    if (space_at_front(s.substr(s.size() - n)) == n) return n;
  return 0;
}

}  // namespace

std::string_view trim_space(std::string_view text) {
  while (size_t n = space_at_front(text)) text.remove_prefix(n);
  while (size_t n = space_at_back(text)) text.remove_suffix(n);
  return text;
}

std::optional<size_t> AssignmentStage::split_point(const model::ElementList& list) {
  // Of all ways to read the list as `name = value`, the longest ones run to
  // the end of the list and the first of those has the shortest name: that
  // is the first usable "=". A direct scan finds it without enumerating
  // every split, which long lines could not afford.
  for (size_t i = 1; i + 1 < list.size(); ++i)
    if (list[i].value.op() == op::Op::Assign) return i;
  return std::nullopt;
}

namespace {

// The first and last elements of [from, to) that are not plain text.
std::optional<std::pair<size_t, size_t>> valued_span(const model::ElementList& list, size_t from, size_t to) {
  size_t a = from, b = to;
  while (a < b && list[a].value.empty()) ++a;
  while (b > a && list[b - 1].value.empty()) --b;
  if (a == b) return std::nullopt;
  return std::pair{a, b - 1};
}

// The value of [from, to) evaluated by itself, with the text it covers.
std::optional<model::Element> evaluated(const model::ElementList& list, size_t from, size_t to,
                                        pipeline::EvalContext& ctx) {
  if (from >= to) return std::nullopt;
  std::optional<model::ElementList> r = ctx.evaluator().eval(list.slice(from, to), ctx);
  if (!r || r->empty()) return std::nullopt;
  return model::Element{(*r)[0].value, *list.attr_text_of(from, to)};
}

// "what % of B is A" (A as a % of B) and "A is P% of what" (the whole of
// which A is P %): the assignment word is the question's "is", and each
// question is the percentage phrase it asks for, with its operands in the
// phrase's order. Nothing when the line asks neither.
std::optional<model::ElementList> percent_question(const model::ElementList& list, size_t eq,
                                                   pipeline::EvalContext& ctx) {
  const size_t n = list.size();
  const auto name = valued_span(list, 0, eq);
  const auto value = valued_span(list, eq + 1, n);
  if (!name || !value) return std::nullopt;
  op::Op phrase;
  std::optional<model::Element> left, right;
  model::Element op = list[eq];
  if (list[name->first].value.op() == op::Op::WhatPercentOf) {
    phrase = op::Op::AsPercentOf;
    left = evaluated(list, eq + 1, n, ctx);
    right = evaluated(list, name->first + 1, eq, ctx);
  } else if (list[value->second].value.op() == op::Op::PercentOfWhatAsked) {
    phrase = op::Op::PercentOfWhat;
    left = evaluated(list, eq + 1, value->second, ctx);
    right = evaluated(list, 0, eq, ctx);
  } else {
    return std::nullopt;
  }
  model::ElementList out = list;
  if (!left || !right) {
    out.replace_with_value(0, n, model::Value::error());
    return out;
  }
  // Both questions write the phrase's right operand first: the texts keep
  // the line's order, the values take the phrase's.
  std::swap(left->attr_text, right->attr_text);
  op.value = model::Value{}.with_op(phrase);
  model::ElementList asked;
  asked.push(std::move(*left));
  asked.push(std::move(op));
  asked.push(std::move(*right));
  std::optional<model::ElementList> r = ctx.evaluator().eval(asked, ctx);
  out.replace_with_value(0, n, r && !r->empty() ? (*r)[0].value : model::Value::error());
  return out;
}

}  // namespace

bool usable_name(std::string_view name) {
  auto letter = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80; };
  if (name.empty() || !letter(static_cast<unsigned char>(name[0]))) return false;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (!letter(c) && !(c >= '0' && c <= '9') && c != ' ' && c != '\t') return false;
  }
  return true;
}

std::optional<model::ElementList> AssignmentStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  const std::optional<size_t> eq = split_point(list);
  if (!eq) return std::nullopt;
  if (auto asked = percent_question(list, *eq, ctx)) return asked;
  const size_t n = list.size();
  const std::string name(trim_space(list.attr_text_of(0, *eq)->range().as_str()));
  if (!usable_name(name)) {
    // "2 + 2 = 5": no later line could read such a name back, and answering
    // with the value would look like a result.
    model::ElementList out = list;
    out.replace_with_value(0, n, model::Value::error(ErrorKind::InvalidName, model::line_name(name)));
    return out;
  }

  std::optional<model::ElementList> evaluated = ctx.evaluator().eval(list.slice(*eq + 1, n), ctx);
  if (!evaluated || evaluated->empty()) return list;
  model::Value v = (*evaluated)[0].value;
  // A line stopped half-way leaves the variable as it was: the user asked
  // for nothing to happen.
  if (!(v.is_error() && ctx.interrupted())) ctx.set_var(name, v);

  model::ElementList out = list;
  out.replace_with_value(*eq + 1, n, model::Value{});
  out.replace_with_kind(0, *eq, model::AttrKind::Var, model::Value{});
  // The name's text runs over the blanks around it up to the "=", whether
  // or not the list holds elements of blanks there.
  {
    model::AttrText& name_text = out.get(0).attr_text;
    text::Substr& r = name_text.range();
    size_t start = r.start;
    while (start > 0 && (r.text[start - 1] == ' ' || r.text[start - 1] == '\t')) --start;
    const size_t end = std::max(r.end(), out[1].attr_text.range().start);
    r.len = end - start;
    r.start = start;
    name_text.attrs()[0] = model::TextAttr{static_cast<uint32_t>(start), static_cast<uint32_t>(end - start), model::AttrKind::Var};
  }
  out.replace_with_value(0, 3, std::move(v));
  return out;
}

}  // namespace ravix::stages
