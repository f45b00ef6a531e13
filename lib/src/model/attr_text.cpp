/*
 * Builds the debug text of an AttrText by walking its sub-ranges in order and printing the plain
 * gaps between and after them as unlabelled pieces.
 */
#include "model/attr_text.h"

#include <algorithm>

namespace ravix::model {

std::string_view kind_name(AttrKind kind) {
  static constexpr std::string_view names[] = {"Number", "Op", "Unit", "Func", "Var"};
  // Indexed by the enum value, so this order must follow AttrKind's numbering from 0 to 4.
  return names[static_cast<size_t>(kind)];
}

// Offsets are narrowed to uint32_t, which holds any position in a line of at most kMaxLineBytes.
AttrText::AttrText(text::Substr range, AttrKind kind, size_t attr_start, size_t attr_len)
    : attrs_{TextAttr{static_cast<uint32_t>(attr_start), static_cast<uint32_t>(attr_len), kind}}, range_(range) {}

std::string AttrText::to_string() const {
  std::string out = "AttrText ";
  bool first = true;
  auto piece = [&](size_t from, size_t to, const TextAttr* attr) {
    if (!first) out += "; ";
    first = false;
    out += '"';
    out += range_.text.substr(from, to - from);
    out += '"';
    if (attr) {
      out += '[';
      out += kind_name(attr->kind);
      out += ']';
    }
  };
  size_t cursor = range_.start;
  for (const TextAttr& a : attrs_) {
    if (a.start > cursor) piece(cursor, a.start, nullptr);
    piece(a.start, a.start + a.len, &a);
    cursor = a.start + a.len;
  }
  // Text after the last sub-range, or the whole range when there are none, becomes a final
  // unlabelled piece.
  if (cursor < range_.end()) piece(cursor, range_.end(), nullptr);
  return out;
}

}  // namespace ravix::model
