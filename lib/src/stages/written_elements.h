#pragma once
// Small readings of elements shared by the stages that read quantities as
// people write them, before the spaces between elements are folded away:
// a gap is a plain element of spaces only, so whether two elements touch or
// stand apart is still visible.

#include <string_view>

#include "model/element_list.h"

namespace ravix::stages::written {

inline std::string_view trimmed(std::string_view s) {
  // Most texts asked are tokens, with no blank at either end.
  const auto blank_at = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  if (s.empty() || (!blank_at(s.front()) && !blank_at(s.back()))) return s;
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

inline std::string_view text_of(const model::Element& e) { return e.attr_text.range().as_str(); }
inline bool is_plain(const model::Element& e) { return e.value.empty(); }
inline bool is_gap(const model::Element& e) { return is_plain(e) && trimmed(text_of(e)).empty(); }
inline bool is_op(const model::Element& e, op::Op op) {
  return e.value.op() == op;
}
inline bool is_bare_number(const model::Element& e) { return e.value.has_number() && !e.value.unit(); }
inline bool is_bare_unit(const model::Element& e) { return e.value.unit() && !e.value.has_number(); }
// Whether `b` starts where `a` ends: "1/2", not "1 / 2".
inline bool touch(const model::Element& a, const model::Element& b) {
  return a.attr_text.range().end() == b.attr_text.range().start;
}

// A plain text whose last word is "per" ("per", "tiles per"): what comes
// before it is a label.
inline bool ends_with_per(const model::Element& e) {
  if (!is_plain(e)) return false;
  // By hand: every gap between two elements is asked.
  const std::string_view t = text_of(e);
  size_t n = t.size();
  while (n > 0 && (t[n - 1] == ' ' || t[n - 1] == '\t')) --n;
  if (n < 3 || (n > 3 && t[n - 4] != ' ' && t[n - 4] != '\t')) return false;
  return (t[n - 3] | 0x20) == 'p' && (t[n - 2] | 0x20) == 'e' && (t[n - 1] | 0x20) == 'r';
}

inline bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether elements i and i + 1 stand apart with only blanks between them:
// a gap element there, or (when the list holds no elements of blanks) the
// line's text between them. Sets `next` to the element after the blanks.
inline bool blanks_between(const model::ElementList& list, size_t i, size_t& next) {
  if (i + 1 >= list.size()) return false;
  if (is_gap(list[i + 1])) {
    next = i + 2;
    return next < list.size();
  }
  const text::Substr& a = list[i].attr_text.range();
  const text::Substr& b = list[i + 1].attr_text.range();
  if (b.start <= a.end()) return false;
  for (const char c : a.text.substr(a.end(), b.start - a.end()))
    if (!blank(c)) return false;
  next = i + 1;
  return true;
}

// Whether the line goes on right after the element, or right before it,
// with something other than a blank.
inline bool touches_text_after(const model::Element& e) {
  const text::Substr& r = e.attr_text.range();
  return r.end() < r.text.size() && !blank(r.text[r.end()]);
}
inline bool touches_text_before(const model::Element& e) {
  const text::Substr& r = e.attr_text.range();
  return r.start > 0 && !blank(r.text[r.start - 1]);
}

// The next element from i on that is not a gap; size() when none.
inline size_t skip_gaps(const model::ElementList& list, size_t i) {
  while (i < list.size() && is_gap(list[i])) ++i;
  return i;
}
// The previous element before i that is not a gap; npos when none.
inline size_t previous_value(const model::ElementList& list, size_t i) {
  while (i > 0) {
    --i;
    if (!is_gap(list[i])) return i;
  }
  return std::string_view::npos;
}

}  // namespace ravix::stages::written
