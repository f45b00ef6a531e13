#include "text/line_bytes.h"

#include <bit>

#include "text/ascii.h"

namespace ravix::text {

namespace line_bytes_detail {

constinit thread_local Current current;

}  // namespace line_bytes_detail

namespace {

using line_bytes_detail::current;
using line_bytes_detail::Current;

void summarise(std::string_view line, LineBytes& out) {
  out = LineBytes{};
  // Every byte sets its bit in a word picked by its top two bits: one shift,
  // one look-up and one store a byte, without a branch or a test of which
  // half it is in. Bytes past ASCII show as bits of the last two words.
  uint64_t words[4] = {0, 0, 0, 0};
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    words[byte >> 6] |= uint64_t{1} << (byte & 63);
  }
  out.bytes.set_ascii(words[0], words[1]);
  const bool past_ascii = (words[2] | words[3]) != 0;
  if (past_ascii) {
    for (unsigned w = 2; w < 4; ++w)
      for (uint64_t rest = words[w]; rest != 0; rest &= rest - 1)
        out.bytes.set(static_cast<unsigned char>(w * 64 + static_cast<unsigned>(std::countr_zero(rest))));
  }
  out.ascii_classes = !past_ascii || ascii_classes_suffice(line);
}

}  // namespace

const LineBytes& line_bytes_detail::summarise_now(std::string_view line) {
  summarise(line, current.made);
  return current.made;
}

LineScope::LineScope(std::string_view line)
    : outer_data_(current.data), outer_size_(current.size), outer_id_(current.id), outer_(current.scoped) {
  Current& c = current;
  summarise(line, c.scoped);
  c.data = line.data();
  c.size = line.size();
  c.id = ++c.count;
}

LineScope::~LineScope() {
  Current& c = current;
  c.data = outer_data_;
  c.size = outer_size_;
  c.id = outer_id_;
  c.scoped = outer_;
}

}  // namespace ravix::text
