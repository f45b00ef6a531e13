#include "text/str_ranger.h"

#include <array>
#include <cstdint>

#include "text/ascii.h"

namespace ravix::text {

namespace {

const Regex& words_regex() {
  static const Regex re("\\S+");
  return re;
}
const Regex& punct_regex() {
  static const Regex re("[\\$=\\+\\-\\*/!\\^%():,]");
  return re;
}
const Regex& digits_regex() {
  static const Regex re("[\\d]+");
  return re;
}

// Replaces every piece that `re` matches inside by its matches and the gaps
// between them; a piece without a match stays whole.
std::vector<Substr> split_pieces(const std::vector<Substr>& pieces, const Regex& re) {
  std::vector<Substr> out;
  out.reserve(pieces.size());
  for (const Substr& piece : pieces) {
    std::vector<Substr> cut = fill_gaps(find_all(piece, re), piece);
    if (cut.empty()) {
      out.push_back(piece);
    } else {
      out.insert(out.end(), cut.begin(), cut.end());
    }
  }
  return out;
}

}  // namespace

StrRanger::StrRanger() : words_(&words_regex()), punct_(&punct_regex()), digits_(&digits_regex()) {}

namespace {

constexpr bool ascii_punct(char c) {
  switch (c) {
    case '$': case '=': case '+': case '-': case '*': case '/':
    case '!': case '^': case '%': case '(': case ')': case ':':
    case ',':
      return true;
    default:
      return false;
  }
}

// The class of each byte for the scanner below, looked up once per byte.
enum ByteClass : uint8_t { kWord, kSpace, kPunct, kDigit };
constexpr std::array<uint8_t, 256> kByteClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    classes[b] = ascii_space(c) ? kSpace : ascii_punct(c) ? kPunct : ascii_digit(c) ? kDigit : kWord;
  }
  return classes;
}();

// Most lines are plain ASCII; cutting them by hand gives the same tokens as
// the three patterns without a regex match per piece.
// Calls `fn(start, len)` for each token of text[begin, end).
template <class Fn>
void each_ascii_token(std::string_view text, size_t begin, size_t end, Fn&& fn) {
  const auto cls = [&](size_t i) { return kByteClasses[static_cast<unsigned char>(text[i])]; };
  size_t i = begin;
  while (i < end) {
    const uint8_t c = cls(i);
    if (c == kSpace) {
      ++i;
      continue;
    }
    const size_t start = i;
    ++i;
    if (c == kDigit) {
      while (i < end && cls(i) == kDigit) ++i;
    } else if (c == kWord) {
      while (i < end && cls(i) == kWord) ++i;
    }
    fn(start, i - start);
  }
}

void tokenize_ascii(const Substr& range, std::vector<Substr>& out) {
  each_ascii_token(range.text, range.start, range.end(),
                   [&](size_t start, size_t len) { out.push_back(Substr{range.text, start, len}); });
}

}  // namespace

std::vector<Substr> StrRanger::tokenize(const Substr& range) const {
  std::vector<Substr> tokens;
  tokenize(range, tokens);
  return tokens;
}

void StrRanger::tokenize(const Substr& range, std::vector<Substr>& out) const {
  out.clear();
  if (ascii_classes_suffice(range.as_str())) {
    // A token takes at least one byte and usually a separator: half the
    // length holds most lines without growing.
    out.reserve(range.len / 2 + 1);
    tokenize_ascii(range, out);
    if (out.empty()) out.push_back(range);
    return;
  }
  out = tokenize_unicode(range);
}

bool StrRanger::join_ascii(std::string_view text, std::string& out) const {
  if (!ascii_classes_suffice(text)) return false;
  out.clear();
  bool any = false;
  each_ascii_token(text, 0, text.size(), [&](size_t start, size_t len) {
    if (any) out += ' ';
    out.append(text, start, len);
    any = true;
  });
  // As tokenize: text of nothing but spaces is one token.
  if (!any) out.assign(text);
  return true;
}

std::vector<Substr> StrRanger::tokenize_unicode(const Substr& range) const {
  std::vector<Substr> words = find_all(range, *words_);
  if (words.empty()) return {range};
  return split_pieces(split_pieces(words, *punct_), *digits_);
}

std::vector<std::string_view> StrRanger::tokens(std::string_view text) const {
  std::vector<std::string_view> out;
  for (const Substr& token : tokenize(Substr{text, 0, text.size()})) out.push_back(token.as_str());
  return out;
}

}  // namespace ravix::text
