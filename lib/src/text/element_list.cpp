/*
 * Element and list operations whose bounds checks go through require, which aborts instead of
 * throwing. The replace_with_* calls take their merged source text from attr_text_of and then
 * splice in one new element through replace, so the list changes size by 1-(b-a).
 */
#include "text/element_list.h"

#include <cstdlib>

namespace ravix::text {

namespace {
// Bounds are caller contracts; breaking one is a programming error.
void require(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

Element Element::from_text(std::string_view line) {
  return Element{Value{}, AttrText(Substr{line, 0, line.size()})};
}

Element Element::from_substr(Substr range) { return Element{Value{}, AttrText(range)}; }

Element Element::number(const Decimal& n, Substr range) {
  return Element{Value{}.with_number(n), AttrText(range, AttrKind::Number, range.start, range.len)};
}

std::string Element::to_string() const {
  return "Element { value: " + value.to_string() + ", attr_text: " + attr_text.to_string() + " }";
}

ElementList ElementList::slice(size_t a, size_t b) const {
  // A range with a >= b returns empty before any bound check, so slice(7, 3) on a two-element list
  // is allowed.
  if (a >= b) return {};
  require(b <= elements_.size());
  return ElementList(std::vector<Element>(elements_.begin() + a, elements_.begin() + b));
}

std::optional<AttrText> ElementList::attr_text_of(size_t a, size_t b) const {
  if (a >= elements_.size()) return std::nullopt;
  // Merging starts from an empty substring of the first element's line. A b past the end is
  // clipped, so attr_text_of(1, 9) over three elements merges elements 1 and 2.
  AttrText merged(Substr{elements_[a].attr_text.range().text, 0, 0});
  for (size_t i = a; i < b && i < elements_.size(); ++i) merged.merge(elements_[i].attr_text);
  return merged;
}

void ElementList::replace(size_t a, size_t b, const ElementList& list) {
  require(a <= b && b <= elements_.size());
  elements_.erase(elements_.begin() + a, elements_.begin() + b);
  elements_.insert(elements_.begin() + a, list.elements_.begin(), list.elements_.end());
}

void ElementList::replace_with_value(size_t a, size_t b, Value value) {
  require(a < elements_.size());
  // Because a < size, attr_text_of returns a value and the dereference holds. replace then checks
  // a <= b <= size, so b == a inserts the element without removing any.
  AttrText merged = *attr_text_of(a, b);
  ElementList one;
  one.push(Element{std::move(value), std::move(merged)});
  replace(a, b, one);
}

void ElementList::replace_with_kind(size_t a, size_t b, AttrKind kind, Value value) {
  require(a < elements_.size());
  AttrText merged = *attr_text_of(a, b);
  Substr range = merged.range();
  ElementList one;
  one.push(Element{std::move(value), AttrText(range, kind, range.start, range.len)});
  replace(a, b, one);
}

std::string ElementList::to_string() const {
  if (elements_.empty()) return "ElementList - empty";
  std::string out = "ElementList {\n";
  for (size_t i = 0; i < elements_.size(); ++i)
    out += "  [" + std::to_string(i) + "]: " + elements_[i].to_string() + "\n";
  return out + "}";
}

}  // namespace ravix::text
