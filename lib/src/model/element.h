#pragma once
// One element of a line: a value (nothing yet, a number, a quantity, a date …)
// and the range of the line it stands for, with its sub-ranges (the number,
// the operator, the unit … inside it).

#include <string>
#include <string_view>
#include <vector>

#include "model/attr_text.h"
#include "model/block_allocator.h"
#include "model/extraction_priority.h"
#include "model/value.h"
#include "text/substr.h"

namespace ravix::model {

struct Element {
  // Buffers build elements in place (emplace_back). An aggregate takes its
  // fields where they are made; a compiler without parenthesised aggregate
  // initialisation (the browser build's) needs a constructor for that, which
  // costs a move of each field.
#if !defined(__cpp_aggregate_paren_init)
  Element() = default;
  Element(Value v, AttrText text, Priority p = 0) : value(std::move(v)), attr_text(std::move(text)), priority(p) {}
#endif

  Value value;
  AttrText attr_text;
  // The extractor's priority for this token, which the combiner ranks
  // overlapping findings by; 0 for elements made after extraction.
  Priority priority = 0;

  // The starting element of a line: no value, the whole line, no sub-ranges.
  static Element from_text(std::string_view line);
  static Element from_substr(text::Substr range);
  // A number token: one Number sub-range over the whole range.
  static Element number(const Decimal& n, text::Substr range);

  // Debug form: Element { value: Value, attr_text: AttrText "x" }
  std::string to_string() const;
};

// The elements of a list, in buffers that come from a per-thread cache.
using Elements = std::vector<Element, BlockAllocator<Element>>;

}  // namespace ravix::model
