#include "locale/strings_parser.h"

#include <cstdint>

namespace ravix::locale {

namespace {

// Decodes the code point at `pos`; `length` is 0 when the bytes there are not
// a well-formed sequence (such bytes are never white space).
char32_t decode_at(std::string_view s, size_t pos, size_t& length) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  uint8_t lead = byte(pos);
  size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  length = 0;
  if (n == 0 || pos + n > s.size()) return 0;
  char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < shortest[n]) return 0;  // overlong forms are not characters
  length = n;
  return cp;
}

// The set PCRE2 10.42 matches with \s in UCP mode (it still includes U+180E).
bool is_space(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680: case 0x180E:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

size_t skip_spaces(std::string_view s, size_t pos) {
  while (pos < s.size()) {
    size_t length = 0;
    char32_t c = decode_at(s, pos, length);
    if (length == 0 || !is_space(c)) break;
    pos += length;
  }
  return pos;
}

// Where the value's opening quote is when a quote-equals-quote separator
// starts at `quote`.
std::optional<size_t> separator_end(std::string_view line, size_t quote) {
  size_t pos = skip_spaces(line, quote + 1);
  if (pos >= line.size() || line[pos] != '=') return std::nullopt;
  pos = skip_spaces(line, pos + 1);
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  return pos;
}

}  // namespace

std::optional<EntryMatch> match_entry(std::string_view line) {
  // A match found at any quote extends to one at the first quote (the key
  // absorbs the difference), so leftmost means the first quote. The greedy key
  // then backtracks from the right: the first separator that works wins.
  // Each candidate only scans the white space after its own quote, so a line
  // costs linear time however many quotes it holds.
  size_t first = line.find('"');
  if (first == std::string_view::npos) return std::nullopt;
  size_t last = line.rfind('"');
  for (size_t k = last; k > first; k = line.rfind('"', k - 1)) {
    std::optional<size_t> open = separator_end(line, k);
    if (open && *open < last) {
      return EntryMatch{line.substr(first + 1, k - first - 1), line.substr(*open + 1, last - *open - 1)};
    }
  }
  return std::nullopt;
}

void StringsParser::parse(std::string_view text) {
  // About one entry per 60 bytes in a vocabulary file with comments.
  entries_.reserve(entries_.size() + text.size() / 60);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    size_t next = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view line = text.substr(start, next - start);
    if (end != std::string_view::npos) {
      line.remove_suffix(1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    }
    if (std::optional<EntryMatch> m = match_entry(line)) {
      entries_.assign(m->key, m->value);
    }
    start = next;
  }
}

std::map<std::string, std::string> StringsParser::entries() const {
  std::map<std::string, std::string> sorted;
  entries_.for_each([&](std::string_view key, std::string_view value) { sorted.emplace(key, value); });
  return sorted;
}

}  // namespace ravix::locale
