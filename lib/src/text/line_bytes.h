#pragma once
// Which byte values a line holds, as one bit each. Every pattern extractor
// first asks whether the line holds a byte its literal cannot do without
// (a "0x" literal needs a '0', a superscript a byte past ASCII): the line is
// read once for all of them instead of once by each.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ravix::text {

class ByteBits {
 public:
  ByteBits() = default;
  // The bytes of `bytes` (a set written as text: "eE").
  static constexpr ByteBits of(std::string_view bytes) {
    ByteBits b;
    for (char c : bytes) b.set(static_cast<unsigned char>(c));
    return b;
  }
  // The bytes given as four words of bits (0-63, 64-127, ...).
  static constexpr ByteBits of_words(const std::array<uint64_t, 4>& words) {
    ByteBits b;
    b.words_ = words;
    return b;
  }
  constexpr void set(unsigned char byte) { words_[byte / 64] |= uint64_t{1} << (byte % 64); }
  // The ASCII bytes given as two words of bits (0-63, 64-127).
  constexpr void set_ascii(uint64_t low, uint64_t high) {
    words_[0] |= low;
    words_[1] |= high;
  }
  constexpr bool has(unsigned char byte) const { return (words_[byte / 64] >> (byte % 64)) & 1u; }
  // Whether the two sets share a byte.
  constexpr bool meets(const ByteBits& other) const {
    return ((words_[0] & other.words_[0]) | (words_[1] & other.words_[1]) | (words_[2] & other.words_[2]) |
            (words_[3] & other.words_[3])) != 0;
  }
  constexpr bool empty() const { return (words_[0] | words_[1] | words_[2] | words_[3]) == 0; }
  // The bytes as four words of bits (0-63, 64-127, ...).
  constexpr const std::array<uint64_t, 4>& words() const { return words_; }

 private:
  std::array<uint64_t, 4> words_{};
};

struct LineBytes {
  ByteBits bytes;
  bool ascii_classes = true;  // ascii_classes_suffice(line)
};

namespace line_bytes_detail {

// The thread's scope. Plain data with a constant initialiser, so that
// reaching it from another file costs no call: the extractors ask of it
// several times a line.
struct Current {
  const char* data = nullptr;  // the scope's line; null: no scope
  size_t size = 0;
  uint64_t id = 0;     // the scope's number
  uint64_t count = 0;  // scopes made on the thread
  LineBytes scoped;
  LineBytes made;  // a summary made outside a scope
};
extern constinit thread_local Current current;

const LineBytes& summarise_now(std::string_view line);

}  // namespace line_bytes_detail

// The summary of `line`: the one a LineScope of this thread made, when it
// is made for the same bytes, or else one made now (valid until the next
// call on the thread).
inline const LineBytes& line_bytes(std::string_view line) {
  // Read as the variable itself, not through a reference to it: GCC's
  // undefined-behaviour checks take a reference to a thread's variable in
  // another file for a null one.
  using line_bytes_detail::current;
  if (current.data != nullptr && current.data == line.data() && current.size == line.size()) return current.scoped;
  return line_bytes_detail::summarise_now(line);
}

// The summary a LineScope of this thread made of this very text; null when
// no scope holds it (nothing is made then).
inline const LineBytes* scoped_line_bytes(std::string_view line) {
  using line_bytes_detail::current;
  return current.data != nullptr && current.data == line.data() && current.size == line.size() ? &current.scoped
                                                                                                  : nullptr;
}
// A number for the scope that holds this very text (see LineScope), unique
// on the thread; 0 when no scope does. What is made from a line once per
// scope (its tokens) is known to fit the line by this number alone.
inline uint64_t line_scope_id(std::string_view line) {
  using line_bytes_detail::current;
  return current.data != nullptr && current.data == line.data() && current.size == line.size() ? current.id : 0;
}

// While it lives, line_bytes() of the very same text (the same bytes at the
// same place, which the scope's owner keeps unchanged) is the summary the
// scope made once: the combiner holds one while its extractors read a line.
class LineScope {
 public:
  explicit LineScope(std::string_view line);
  ~LineScope();
  LineScope(const LineScope&) = delete;
  LineScope& operator=(const LineScope&) = delete;

 private:
  const char* outer_data_;
  size_t outer_size_;
  uint64_t outer_id_;
  LineBytes outer_;
};

}  // namespace ravix::text
