#pragma once
// The ordered elements of one line. Evaluators never change the list they are
// given: they copy it, apply these operations and hand the copy back.

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "text/attr_text.h"
#include "text/value.h"

namespace ravix::text {

struct Element {
  Value value;
  AttrText attr_text;

  // The starting element of a line: no value, the whole line, no sub-ranges.
  static Element from_text(std::string_view line);
  static Element from_substr(Substr range);
  // A number token: one Number sub-range over the whole range.
  static Element number(const Decimal& n, Substr range);

  // Debug form: Element { value: Value, attr_text: AttrText "x" }
  std::string to_string() const;
};

class ElementList {
 public:
  ElementList() = default;
  explicit ElementList(std::vector<Element> elements) : elements_(std::move(elements)) {}
  static ElementList from_elements(std::vector<Element> elements) { return ElementList(std::move(elements)); }

  void push(Element e) { elements_.push_back(std::move(e)); }
  // Moves the elements of `tail` to the end.
  void append(ElementList&& tail) {
    elements_.insert(elements_.end(), std::make_move_iterator(tail.elements_.begin()),
                     std::make_move_iterator(tail.elements_.end()));
  }
  size_t size() const { return elements_.size(); }
  bool empty() const { return elements_.empty(); }
  const Element& get(size_t i) const { return elements_.at(i); }
  Element& get(size_t i) { return elements_.at(i); }
  const Element& operator[](size_t i) const { return elements_[i]; }
  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }
  const std::vector<Element>& elements() const& { return elements_; }
  // The elements themselves, for a caller that is done with the list.
  std::vector<Element> elements() && { return std::move(elements_); }

  // Clones of elements a..b-1; a >= b gives an empty list.
  ElementList slice(size_t a, size_t b) const;
  // The merged source text of elements a..b-1 (positions past the end are
  // skipped); nothing when a is past the end.
  std::optional<AttrText> attr_text_of(size_t a, size_t b) const;
  // Removes a..b-1 and inserts `list` at a.
  void replace(size_t a, size_t b, const ElementList& list);
  // One element with `value` over the merged text of a..b-1, keeping all
  // typed sub-ranges.
  void replace_with_value(size_t a, size_t b, Value value);
  // Like replace_with_value, but the new element has exactly one sub-range
  // of `kind` over the whole merged range.
  void replace_with_kind(size_t a, size_t b, AttrKind kind, Value value);

  // Debug form, one element per line.
  std::string to_string() const;

 private:
  std::vector<Element> elements_;
};

}  // namespace ravix::text
