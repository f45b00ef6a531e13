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

// Positions in a line, which is never longer than kMaxLineBytes: half the
// bytes of size_t, so that more sub-ranges fit inline.
struct TextAttr {
  uint32_t start = 0;
  uint32_t len = 0;
  AttrKind kind = AttrKind::Number;

  bool operator==(const TextAttr&) const = default;
};

// The longest line whose positions a TextAttr holds.
inline constexpr size_t kMaxLineBytes = UINT32_MAX;

// One sub-range for a token, two for a joined quantity, three for the text
// of an operation (operand, operator, operand), seven for a conversion of
// the sum of two quantities: kept inline, so that merging and copying the
// text of a whole short line allocates nothing. Seven, with counts of 32
// bits, keep an element about the size it had with three sub-ranges of
// twice the bytes (a line of a thousand brackets needs blocks of less than
// a megabyte).
using TextAttrs = SmallVec<TextAttr, 7>;

class AttrText {
 public:
  AttrText() = default;
  explicit AttrText(text::Substr range) : range_(range) {}
  // A range with exactly one typed sub-range.
  AttrText(text::Substr range, AttrKind kind, size_t attr_start, size_t attr_len);

  // Union of both ranges (an empty range never widens the other); the other's
  // sub-ranges are appended after ours.
  // Inline: every value that replaces a range merges each element's text
  // of it, a handful of calls a line.
  void merge(const AttrText& other) {
    if (other.range_.len != 0) {
      if (range_.len == 0) {
        range_.start = other.range_.start;
        range_.len = other.range_.len;
      } else {
        const size_t start = range_.start < other.range_.start ? range_.start : other.range_.start;
        const size_t end = range_.end() > other.range_.end() ? range_.end() : other.range_.end();
        range_.start = start;
        range_.len = end - start;
      }
    }
    attrs_.append(other.attrs_.begin(), other.attrs_.end());
  }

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
