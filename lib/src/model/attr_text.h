#pragma once
// The source text of an element: its byte range of the line plus the typed
// sub-ranges that extractors recognised inside it (used for highlighting).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/small_vec.h"
#include "text/substr.h"

namespace ravix::model {

enum class AttrKind : uint8_t { Number = 0, Op = 1, Unit = 2, Func = 3, Var = 4 };

std::string_view kind_name(AttrKind kind);

struct TextAttr {
  size_t start = 0;
  size_t len = 0;
  AttrKind kind = AttrKind::Number;

  bool operator==(const TextAttr&) const = default;
};

// Usually one sub-range, two for a joined quantity, three for the text of
// an operation (operand, operator, operand): kept inline.
using TextAttrs = SmallVec<TextAttr, 3>;

class AttrText {
 public:
  AttrText() = default;
  explicit AttrText(text::Substr range) : range_(range) {}
  // A range with exactly one typed sub-range.
  AttrText(text::Substr range, AttrKind kind, size_t attr_start, size_t attr_len);

  // Union of both ranges (an empty range never widens the other); the other's
  // sub-ranges are appended after ours.
  void merge(const AttrText& other);

  const text::Substr& range() const { return range_; }
  text::Substr& range() { return range_; }
  const TextAttrs& attrs() const { return attrs_; }
  TextAttrs& attrs() { return attrs_; }

  // Debug form: AttrText "5"[Number]; " "; "km"[Unit]
  std::string to_string() const;

 private:
  TextAttrs attrs_;
  text::Substr range_;
};

}  // namespace ravix::model
