#include "text/line_bytes.h"

#include "text/ascii.h"

namespace ravix::text {

namespace {

// Plain data, so that reaching it costs no guard of a thread-local object.
struct Current {
  const char* data = nullptr;  // the scope's line; null: no scope
  size_t size = 0;
  LineBytes scoped;
  LineBytes made;  // a summary made outside a scope
};
thread_local Current current;

void summarise(std::string_view line, LineBytes& out) {
  out = LineBytes{};
  bool past_ascii = false;
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    out.bytes.set(byte);
    past_ascii = past_ascii || byte >= 0x80;
  }
  out.ascii_classes = !past_ascii || ascii_classes_suffice(line);
}

}  // namespace

const LineBytes& line_bytes(std::string_view line) {
  Current& c = current;
  if (c.data != nullptr && c.data == line.data() && c.size == line.size()) return c.scoped;
  summarise(line, c.made);
  return c.made;
}

LineScope::LineScope(std::string_view line)
    : outer_data_(current.data), outer_size_(current.size), outer_(current.scoped) {
  Current& c = current;
  summarise(line, c.scoped);
  c.data = line.data();
  c.size = line.size();
}

LineScope::~LineScope() {
  Current& c = current;
  c.data = outer_data_;
  c.size = outer_size_;
  c.scoped = outer_;
}

}  // namespace ravix::text
