#include "text/line_bytes.h"

#include "text/ascii.h"

namespace ravix::text {

namespace {

// Plain data, so that reaching it costs no guard of a thread-local object.
struct Current {
  const char* data = nullptr;  // the scope's line; null: no scope
  size_t size = 0;
  uint64_t id = 0;    // the scope's number
  uint64_t count = 0;  // scopes made on the thread
  LineBytes scoped;
  LineBytes made;  // a summary made outside a scope
};
thread_local Current current;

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

const LineBytes& line_bytes(std::string_view line) {
  Current& c = current;
  if (c.data != nullptr && c.data == line.data() && c.size == line.size()) return c.scoped;
  summarise(line, c.made);
  return c.made;
}

uint64_t line_scope_id(std::string_view line) {
  const Current& c = current;
  return c.data != nullptr && c.data == line.data() && c.size == line.size() ? c.id : 0;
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
