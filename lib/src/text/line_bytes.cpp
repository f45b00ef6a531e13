#include "text/line_bytes.h"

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
  // The ASCII bytes gather in two registers; the rest, rare, go one by one.
  uint64_t low = 0, high = 0;
  bool past_ascii = false;
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      out.bytes.set(byte);
      past_ascii = true;
      continue;
    }
    const uint64_t bit = uint64_t{1} << (byte % 64);
    low |= byte < 64 ? bit : 0;
    high |= byte < 64 ? 0 : bit;
  }
  out.bytes.set_ascii(low, high);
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
