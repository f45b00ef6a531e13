#include "text/str_ranger.h"

#include <array>
#include <cstdint>

#include "text/ascii.h"
#include "text/line_bytes.h"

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

StrRanger::StrRanger() = default;

namespace {

// Whether the hand-written cut gives the pattern-driven cut's tokens: the
// text's classes are ASCII's (ascii_classes_suffice), or its other
// characters are signs that are neither spaces nor digits to Unicode:
// currency signs (U+20A0-U+20CF) and the letterlike signs, number forms,
// arrows and mathematical and technical signs (U+2100-U+23FF). Vocabulary
// words such as "−" or "⋅", and lines with "€", are common.
bool signs_only_beyond_ascii(std::string_view text) {
  const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const auto follows = [&](size_t i) { return (byte(i) & 0xC0) == 0x80; };
  for (size_t i = 0; i < text.size();) {
    const unsigned lead = byte(i);
    if (lead < 0x80) {
      ++i;
    } else if (lead >= 0xC2 && lead <= 0xDF && follows(i + 1)) {
      const unsigned cp = ((lead & 0x1F) << 6) | (byte(i + 1) & 0x3F);
      if (cp >= 0x660 || cp == 0x85 || cp == 0xA0) return false;
      i += 2;
    } else if (lead == 0xE2 && follows(i + 1) && follows(i + 2)) {
      const unsigned cp = ((lead & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
      if (!((cp >= 0x20A0 && cp <= 0x20CF) || (cp >= 0x2100 && cp <= 0x23FF))) return false;
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

void tokenize_ascii(const Substr& range, std::vector<Substr>& out) {
  StrRanger::each_token_by_hand(range.text, range.start, range.end(),
                                [&](size_t start, size_t len) { out.push_back(Substr{range.text, start, len}); });
}

}  // namespace

bool StrRanger::cuts_by_hand(std::string_view text) {
  // A line the combiner's scope has read is known to be ASCII's or not.
  if (const LineBytes* held = scoped_line_bytes(text)) return held->ascii_classes || signs_only_beyond_ascii(text);
  return ascii_classes_suffice(text) || signs_only_beyond_ascii(text);
}

std::vector<Substr> StrRanger::tokenize(const Substr& range) const {
  std::vector<Substr> tokens;
  tokenize(range, tokens);
  return tokens;
}

void StrRanger::tokenize(const Substr& range, std::vector<Substr>& out) const {
  out.clear();
  if (cuts_by_hand(range.as_str())) {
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
  if (!cuts_by_hand(text)) return false;
  out.clear();
  bool any = false;
  each_token_by_hand(text, 0, text.size(), [&](size_t start, size_t len) {
    if (any) out += ' ';
    out.append(text, start, len);
    any = true;
  });
  // As tokenize: text of nothing but spaces is one token.
  if (!any) out.assign(text);
  return true;
}

std::vector<Substr> StrRanger::tokenize_unicode(const Substr& range) const {
  std::vector<Substr> words = find_all(range, words_regex());
  if (words.empty()) return {range};
  return split_pieces(split_pieces(words, punct_regex()), digits_regex());
}

std::vector<std::string_view> StrRanger::tokens(std::string_view text) const {
  std::vector<std::string_view> out;
  for (const Substr& token : tokenize(Substr{text, 0, text.size()})) out.push_back(token.as_str());
  return out;
}

}  // namespace ravix::text
