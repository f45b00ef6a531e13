/*
 * Builds elements that start with an empty Value; only a number element gets a value and one
 * Number sub-range spanning its whole range, and to_string joins both debug forms.
 */
#include "model/element.h"

namespace ravix::model {

Element Element::from_text(std::string_view line) {
  return Element{Value{}, AttrText(text::Substr{line, 0, line.size()})};
}

Element Element::from_substr(text::Substr range) { return Element{Value{}, AttrText(range)}; }

Element Element::number(const Decimal& n, text::Substr range) {
  return Element{Value{}.with_number(n), AttrText(range, AttrKind::Number, range.start, range.len)};
}

std::string Element::to_string() const {
  return "Element { value: " + value.to_string() + ", attr_text: " + attr_text.to_string() + " }";
}

}  // namespace ravix::model
