#include "output.h"

#include <cerrno>
#include <cstring>

namespace ravix::cli {

namespace {

// Length of the well-formed UTF-8 character at the start of `s`, 0 when
// its first byte starts none.
size_t utf8_length(std::string_view s) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto cont = [&](size_t i) { return i < s.size() && (b(i) & 0xc0) == 0x80; };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  if (c >= 0xc2 && c <= 0xdf) return cont(1) ? 2 : 0;
  if (c >= 0xe0 && c <= 0xef) {
    if (!cont(1) || !cont(2)) return 0;
    if ((c == 0xe0 && b(1) < 0xa0) || (c == 0xed && b(1) > 0x9f)) return 0;  // overlong, surrogate
    return 3;
  }
  if (c >= 0xf0 && c <= 0xf4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if ((c == 0xf0 && b(1) < 0x90) || (c == 0xf4 && b(1) > 0x8f)) return 0;  // overlong, past U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  auto hex = [&](const char* prefix, unsigned value) {
    out += prefix;
    out += kHex[(value >> 4) & 0xf];
    out += kHex[value & 0xf];
  };
  while (!text.empty()) {
    const size_t n = utf8_length(text);
    const unsigned char c = static_cast<unsigned char>(text[0]);
    if (n == 0) {
      hex("\\x", c);  // a byte that is not UTF-8
      text.remove_prefix(1);
      continue;
    }
    if (n == 1 && (c < 0x20 || c == 0x7f)) {
      hex("\\x", c);
    } else if (n == 2 && c == 0xc2 && static_cast<unsigned char>(text[1]) < 0xa0) {
      hex("\\u00", static_cast<unsigned char>(text[1]));  // U+0080..U+009F
    } else {
      out.append(text.substr(0, n));
    }
    text.remove_prefix(n);
  }
  return out;
}

void Output::reason(std::string_view text) {
  reasons_ += "ravix-cli: ";
  // A reason quotes words of the line: a control byte in one would act on
  // the terminal (move the cursor, ring, rewrite what is shown).
  reasons_ += printable(text);
  reasons_ += '\n';
}

void Output::flush() {
  if (!answers_.empty() && ok()) {
    errno = 0;
    if (std::fwrite(answers_.data(), 1, answers_.size(), out_) != answers_.size() || std::fflush(out_) != 0)
      write_errno_ = errno != 0 ? errno : EIO;
  }
  answers_.clear();
  if (!reasons_.empty()) {
    // Standard error is where a failure would be reported: nothing to do
    // when it fails too.
    std::fwrite(reasons_.data(), 1, reasons_.size(), err_);
    std::fflush(err_);
    reasons_.clear();
  }
}

bool Output::finish() {
  flush();
  if (ok()) {
    errno = 0;
    if (std::fflush(out_) != 0 || std::ferror(out_)) write_errno_ = errno != 0 ? errno : EIO;
  }
  if (ok()) return true;
  std::fprintf(err_, "ravix-cli: write error: %s\n", std::strerror(write_errno_));
  std::fflush(err_);
  return false;
}

}  // namespace ravix::cli
