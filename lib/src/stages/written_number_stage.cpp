#include "stages/written_number_stage.h"

#include <algorithm>

#include "model/extraction_priority.h"
#include "model/line_names.h"
#include "op/op_names.h"
#include "stages/written_elements.h"
#include "text/ascii.h"

namespace ravix::stages {

namespace {

using model::Element;
using model::ElementList;
using namespace written;

constexpr size_t npos = std::string_view::npos;

model::Value unit_value(std::string_view unit) {
  return model::Value{}.with_unit(unit);
}

bool all_of(std::string_view s, bool (*pred)(char)) { return !s.empty() && std::all_of(s.begin(), s.end(), pred); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool digit(char c) { return text::ascii_digit(c); }
bool digit_or_point(char c) { return text::ascii_digit(c) || c == '.'; }
bool is_integer_literal(const Element& e) { return is_bare_number(e) && all_of(text_of(e), digit); }
bool is_literal(const Element& e) { return is_bare_number(e) && all_of(text_of(e), digit_or_point); }

// The unit a feet or inches mark at the start of `s` stands for, and the
// mark's length; empty when `s` starts with none.
std::pair<std::string_view, size_t> mark_at(std::string_view s) {
  struct Mark {
    std::string_view text, unit;
  };
  static constexpr Mark kMarks[] = {{"'", "ft"},  {"\u2032", "ft"},  {"\u2019", "ft"},
                                    {"\"", "inch"}, {"\u2033", "inch"}, {"\u201D", "inch"}};
  for (const Mark& m : kMarks)
    if (s.substr(0, m.text.size()) == m.text) return {m.unit, m.text.size()};
  return {};
}

// 5'11", 6' 2": a mark right after a number and before a space, a number or
// the end. An apostrophe followed by letters ("the 90's") is no mark.
bool read_marks(ElementList& list) {
  bool changed = false;
  for (size_t i = 1; i < list.size(); ++i) {
    const Element& e = list[i];
    if (!is_plain(e) || !is_bare_number(list[i - 1]) || !touch(list[i - 1], e)) continue;
    const std::string_view s = text_of(e);
    const auto [unit, len] = mark_at(s);
    if (unit.empty() || (len < s.size() && !text::ascii_space(s[len]))) continue;
    list.replace_with_value(i, i + 1, unit_value(unit));
    changed = true;
  }
  return changed;
}

bool is_conversion_target(const Element& e) {
  return e.value.unit() || e.value.tz() || e.value.has_repr() || is_op(e, op::Op::Open);
}

// "in" right after a number is the inch unless something to convert to
// follows it; after the conversion word itself ("2.3 m in in") it is the
// inch too.
bool read_inches(ElementList& list) {
  bool changed = false;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!is_op(list[i], op::Op::Convert)) continue;
    const std::string_view word = trimmed(text_of(list[i]));
    if (word.size() != 2 || lower(word[0]) != 'i' || lower(word[1]) != 'n') continue;
    const size_t before = previous_value(list, i);
    if (before == npos) continue;
    const size_t after = skip_gaps(list, i + 1);
    bool inch = false;
    if (is_bare_number(list[before])) {
      inch = after >= list.size() || !is_conversion_target(list[after]);
    } else if (is_op(list[before], op::Op::Convert)) {
      inch = after >= list.size();
    }
    if (!inch) continue;
    list.replace_with_value(i, i + 1, unit_value("inch"));
    changed = true;
  }
  return changed;
}

// A whole number, a space and a proper fraction of integers written tight:
// "1 1/2" is 1.5. Not when the fraction goes on ("1 1/2/3").
bool read_mixed_numbers(ElementList& list) {
  bool changed = false;
  for (size_t i = 0; i + 3 < list.size(); ++i) {
    const Element& whole = list[i];
    size_t f = 0;  // the fraction's first element
    if (!is_integer_literal(whole) || !blanks_between(list, i, f) || f + 2 >= list.size()) continue;
    const Element& a = list[f];
    const Element& slash = list[f + 1];
    const Element& b = list[f + 2];
    if (!is_integer_literal(a) || !is_op(slash, op::Op::Divide) || !is_integer_literal(b) || !touch(a, slash) ||
        !touch(slash, b))
      continue;
    if (f + 3 < list.size() && touch(b, list[f + 3]) && list[f + 3].value.op()) continue;
    // The list may be a part of the line (a side of an operator): what
    // touches its ends in the line, outside it, is read as if inside.
    if (f + 3 == list.size() && touches_text_after(b)) continue;
    if (i == 0 && touches_text_before(whole)) continue;
    const size_t before = previous_value(list, i);
    if (before != npos && (is_op(list[before], op::Op::Divide) || is_op(list[before], op::Op::Power)) &&
        touch(list[before], whole))
      continue;
    const Decimal num = *a.value.number(), den = *b.value.number();
    if (den.is_zero() || !(num < den)) continue;
    std::optional<Decimal> part = num.div(den);
    std::optional<Decimal> sum = part ? whole.value.number()->add(*part) : std::nullopt;
    if (!sum) continue;
    list.replace_with_value(i, f + 3, model::Value{}.with_number(*sum));
    changed = true;
  }
  return changed;
}

// "10 km per 2 h", "100 per 4": "per" between two values divides, as "/"
// does (the words before it are a label).
bool read_per_between_values(ElementList& list) {
  bool changed = false;
  for (size_t i = 1; i + 1 < list.size(); ++i) {
    if (!ends_with_per(list[i])) continue;
    const size_t left = previous_value(list, i), right = skip_gaps(list, i + 1);
    if (left == npos || right >= list.size() || !list[right].value.has_number()) continue;
    const Element& l = list[left];
    if (!(l.value.has_number() || l.value.unit() || is_op(l, op::Op::Close))) continue;
    list.replace_with_value(i, i + 1, model::Value{}.with_op(op::Op::Divide));
    changed = true;
  }
  return changed;
}

// "1/2 inch": two literals and a slash, written tight, right before a unit,
// are the unit's amount.
bool read_fractions(ElementList& list) {
  bool changed = false;
  for (size_t i = 0; i + 2 < list.size(); ++i) {
    const Element& a = list[i];
    const Element& slash = list[i + 1];
    const Element& b = list[i + 2];
    if (!is_literal(a) || !is_op(slash, op::Op::Divide) || !is_literal(b) || !touch(a, slash) || !touch(slash, b))
      continue;
    const size_t unit = skip_gaps(list, i + 3);
    if (unit >= list.size() || !is_bare_unit(list[unit])) continue;
    const size_t before = previous_value(list, i);
    if (before != npos && (is_op(list[before], op::Op::Divide) || is_op(list[before], op::Op::Power)) &&
        touch(list[before], a))
      continue;
    if (b.value.number()->is_zero()) continue;
    std::optional<Decimal> q = a.value.number()->div(*b.value.number());
    if (!q) continue;
    list.replace_with_value(i, i + 3, model::Value{}.with_number(*q));
    changed = true;
  }
  return changed;
}

// A temperature scale, or a lone c, f or k that may stand for one.
enum class Scale { None, Named, Letter };
Scale scale_of(const Element& e, std::string_view& letter_unit) {
  if (std::optional<std::string_view> u = e.value.unit(); u && !e.value.has_number()) {
    if (*u == "celsius" || *u == "fahrenheit" || *u == "kelvin") {
      const std::string_view w = trimmed(text_of(e));
      if (w.size() != 1) return Scale::Named;
    }
  }
  if (e.value.op()) return Scale::None;
  // A lone letter may have been read as a constant (c, the speed of light):
  // beside a scale in a conversion it is the scale all the same.
  const std::string_view w = trimmed(text_of(e));
  if (w.size() != 1 || (e.value.has_number() && w[0] != 'c')) return Scale::None;
  switch (lower(w[0])) {
    case 'c': letter_unit = "celsius"; return Scale::Letter;
    case 'f': letter_unit = "fahrenheit"; return Scale::Letter;
    case 'k': letter_unit = "kelvin"; return Scale::Letter;
    default: return Scale::None;
  }
}

// "180 c to f", "90 F in c", "100 celsius in k": the letters are scales
// only in a conversion from a number to the other side's scale.
bool read_temperature_letters(ElementList& list, size_t c) {
  const size_t from = previous_value(list, c);
  const size_t to = skip_gaps(list, c + 1);
  if (from == npos || to >= list.size() || skip_gaps(list, to + 1) != list.size()) return false;
  const size_t number = previous_value(list, from);
  if (number == npos || !is_bare_number(list[number])) return false;
  std::string_view from_unit, to_unit;
  const Scale a = scale_of(list[from], from_unit), b = scale_of(list[to], to_unit);
  if (a == Scale::None || b == Scale::None || (a != Scale::Letter && b != Scale::Letter)) return false;
  std::vector<model::RangeValue> scales;
  if (a == Scale::Letter) scales.push_back(model::RangeValue{from, from + 1, unit_value(from_unit)});
  if (b == Scale::Letter) scales.push_back(model::RangeValue{to, to + 1, unit_value(to_unit)});
  list.replace_each_with_value(std::move(scales));
  return true;
}

bool joins_units(const Element& e) {
  return is_op(e, op::Op::Divide) || is_op(e, op::Op::Times) || is_op(e, op::Op::Power);
}

// "5 EUR in QQQ", "5 km in km/blah", "5 kWh in blah h": a conversion of an
// amount to a word that nothing can read, alone or as a part of a compound
// unit.
std::optional<std::string> unreadable_target(const ElementList& list, size_t c) {
  const size_t from = previous_value(list, c);
  if (from == npos || !(list[from].value.has_number() || list[from].value.unit())) return std::nullopt;
  const size_t to = skip_gaps(list, c + 1);
  if (to >= list.size()) return std::nullopt;
  // "in per week" is a rate, read with the units.
  const bool per = ends_with_per(list[to]) && trimmed(text_of(list[to])).size() == 3;
  if (is_plain(list[to]) && !per) return std::string(trimmed(text_of(list[to])));
  for (size_t i = to; i < list.size(); ++i) {
    if (!is_plain(list[i]) || is_gap(list[i])) continue;
    const size_t left = previous_value(list, i), right = skip_gaps(list, i + 1);
    if ((left > c && left != npos && joins_units(list[left])) || (right < list.size() && joins_units(list[right])))
      return std::string(trimmed(text_of(list[i])));
  }
  return std::nullopt;
}

}  // namespace

bool WrittenNumberStage::read_unit_target(ElementList& list, size_t c) const {
  const size_t to = skip_gaps(list, c + 1);
  if (to >= list.size() || !list[to].value.tz() || list[to].value.unit()) return false;
  const size_t from = previous_value(list, c);
  if (from == npos) return false;
  if (!(list[from].value.has_number() || list[from].value.unit())) return false;
  const std::string_view word = text_of(list[to]);
  std::vector<text::PhraseMatch> found = units_->detector().detect(text::Substr{word, 0, word.size()});
  if (found.size() != 1 || found[0].substr.len != word.size()) return false;
  list.replace_with_value(to, to + 1, model::Value{}.with_unit(found[0].value));
  return true;
}

std::optional<ElementList> WrittenNumberStage::eval(const ElementList& list, pipeline::EvalContext&) const {
  // One look says which readings can apply: most lists hold no slash, no
  // conversion and no mark.
  bool convert = false, divide = false, mark = false, per = false;
  for (size_t i = 0; i < list.size(); ++i) {
    const Element& e = list[i];
    if (std::optional<op::Op> op = e.value.op()) {
      convert = convert || *op == op::Op::Convert;
      divide = divide || *op == op::Op::Divide;
    } else if (i > 0 && is_plain(e)) {
      mark = mark || (is_bare_number(list[i - 1]) && !mark_at(text_of(e)).first.empty());
      per = per || ends_with_per(e);
    }
  }
  if (!convert && !divide && !mark && !per) return std::nullopt;
  ElementList out = list;
  bool changed = mark && read_marks(out);
  changed = (per && read_per_between_values(out)) || changed;
  changed = (convert && read_inches(out)) || changed;
  changed = (divide && read_mixed_numbers(out)) || changed;
  changed = (divide && read_fractions(out)) || changed;
  // What each conversion converts to; the readings replace one element by
  // one, so the positions hold. Only the first conversion can be of
  // temperatures: the letters need the line's end right after them.
  bool first = true;
  for (size_t c = 0; convert && c < out.size(); ++c) {
    if (!is_op(out[c], op::Op::Convert)) continue;
    if (first) changed = read_temperature_letters(out, c) || changed;
    first = false;
    changed = read_unit_target(out, c) || changed;
    if (std::optional<std::string> word = unreadable_target(out, c)) {
      out.replace_with_value(0, out.size(), model::Value::error(ErrorKind::UnknownUnit, model::line_name(*word)));
      return out;
    }
  }
  if (!changed) return std::nullopt;
  return out;
}

}  // namespace ravix::stages
