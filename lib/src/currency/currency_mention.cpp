#include "currency/currency_mention.h"

#include <algorithm>
#include <bitset>

#include "currency/currency_units.h"
#include "text/case_fold.h"
#include "text/table_source.h"
#include "tz/fixed_offsets.h"

namespace ravix::currency {

namespace {

// By table: every line of a document is classified byte by byte here.
enum ByteClass : uint8_t { kOther = 0, kDigit = 1, kLower = 2, kUpper = 4 };
constexpr std::array<uint8_t, 256> kByteClass = [] {
  std::array<uint8_t, 256> t{};
  for (int c = '0'; c <= '9'; ++c) t[c] = kDigit;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = kLower;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = kUpper;
  return t;
}();
uint8_t byte_class(char c) { return kByteClass[static_cast<unsigned char>(c)]; }
bool is_upper(char c) { return byte_class(c) == kUpper; }
bool is_letter(char c) { return (byte_class(c) & (kLower | kUpper)) != 0; }
bool is_word_byte(char c) { return byte_class(c) != kOther; }
// Whether a word can begin at `at`: after a byte that is no part of a word,
// or as letters after digits, which the tokenizer cuts apart ("5usd" is 5
// and usd).
bool word_starts_at(std::string_view s, size_t at) {
  if (at == 0) return true;
  const uint8_t prev = byte_class(s[at - 1]);
  return prev == kOther || (prev == kDigit && is_letter(s[at]));
}
// ASCII capitals lowered; every other byte as it is.
constexpr std::array<unsigned char, 256> kLowered = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return t;
}();

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Lower case as text::to_lower gives it, without its cost for ASCII text.
void append_lower(std::string_view s, std::string& out) {
  if (std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    out += text::to_lower(s);
    return;
  }
  // Appended whole and lowered in place: appended a byte at a time, the
  // vocabulary's currency words took 8 % of a one-shot run.
  const size_t at = out.size();
  out.append(s);
  for (size_t i = at; i < out.size(); ++i)
    if (is_upper(out[i])) out[i] = static_cast<char>(out[i] - 'A' + 'a');
}

}  // namespace

template <typename Fn>
void CurrencyMention::for_each_word(const locale::StringsParser& parser, Fn&& fn) {
  auto collect = [&](std::string_view key, std::string_view value) {
    std::string_view code = currency_code_of_key(key);
    if (code.empty()) return;
    fn(code);
    // The pieces between commas, as split_variants gives them.
    for (size_t comma = value.find(','); ; comma = value.find(',')) {
      fn(value.substr(0, comma));
      if (comma == std::string_view::npos) break;
      value.remove_prefix(comma + 1);
    }
  };
  parser.table().for_each_of_size(kCurrencyKeySize, collect);
}

CurrencyMention::CurrencyMention(const locale::Localizer& localizer) : prepared_(prepared_currency_words()) {
  if (!prepared_) for_each_word(localizer.builtin(), [this](std::string_view word) { add(word); });
  for_each_word(localizer.locale(), [this](std::string_view word) { add(word); });
  index();
}

void CurrencyMention::index() {
  auto note = [this](std::string_view word) {
    if (word.empty()) return;
    first_bytes_[static_cast<unsigned char>(word[0])] = true;
    if (word.size() == 1) {
      single_bytes_.set(static_cast<unsigned char>(word[0]));
      return;
    }
    const auto pair = static_cast<uint16_t>(static_cast<unsigned char>(word[0]) * 256 + static_cast<unsigned char>(word[1]));
    first_pairs_.set(pair);
    if (word.size() == 2)
      two_byte_words_.set(pair);
    else
      third_bytes_.set(triple_bit(pair, static_cast<unsigned char>(word[2])));
    by_pair_.push_back(PairWord{pair, word});
  };
  if (prepared_)
    for (const Word& w : prepared_->words) note(prepared_->text.substr(w.at, w.size));
  for (const auto& bucket : by_first_byte_)
    for (const Word& w : bucket) note(std::string_view(text_).substr(w.at, w.size));
  std::sort(by_pair_.begin(), by_pair_.end(), [](const PairWord& a, const PairWord& b) { return a.pair < b.pair; });
}

void CurrencyMention::builtin_words(const locale::StringsParser& builtin, std::string& text,
                                    std::array<std::vector<MentionWord>, 256>& by_first_byte) {
  CurrencyMention list(std::vector<std::string>{});
  for_each_word(builtin, [&](std::string_view word) { list.add(word); });
  text = std::move(list.text_);
  by_first_byte = std::move(list.by_first_byte_);
}

bool CurrencyMention::in_vocabulary(const locale::Localizer& localizer, std::string_view line) {
  if (has_code_word(line)) return true;
  std::string lower;
  append_lower(line, lower);
  const PreparedCurrencyWords* prepared = prepared_currency_words();
  if (prepared && found_in(lower, prepared->text, [&](unsigned char b) {
        return prepared->words.subspan(prepared->starts[b], prepared->starts[b + 1] - prepared->starts[b]);
      }))
    return true;
  // A word whose first bytes are ASCII begins with them lowered: one whose
  // first byte, or first two, the line does not hold is passed over without
  // lowering the word.
  auto low = [](char c) { return static_cast<unsigned char>(is_upper(c) ? c - 'A' + 'a' : c); };
  std::array<bool, 256> in_line{};
  std::bitset<256 * 256> pairs;
  for (size_t i = 0; i < lower.size(); ++i) {
    in_line[static_cast<unsigned char>(lower[i])] = true;
    if (i + 1 < lower.size())
      pairs.set(static_cast<unsigned char>(lower[i]) * 256 + static_cast<unsigned char>(lower[i + 1]));
  }
  bool found = false;
  std::string word;
  auto try_word = [&](std::string_view piece) {
    if (found) return;
    piece = trim(piece);
    if (piece.empty()) return;
    const auto first = static_cast<unsigned char>(piece.front());
    if (first < 0x80) {
      if (!in_line[low(piece.front())]) return;
      if (piece.size() > 1 && static_cast<unsigned char>(piece[1]) < 0x80 &&
          !pairs.test(low(piece.front()) * 256 + low(piece[1])))
        return;
    }
    word.clear();
    append_lower(piece, word);
    if (word.empty()) return;
    for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
      const bool starts_word = word_starts_at(lower, at);
      if (is_word_byte(word.front()) && !starts_word) continue;
      const size_t end = at + word.size();
      if (is_word_byte(word.back()) && end < lower.size() && is_word_byte(lower[end])) continue;
      found = true;
      return;
    }
  };
  if (!prepared) for_each_word(localizer.builtin(), try_word);
  for_each_word(localizer.locale(), try_word);
  return found;
}

CurrencyMention::CurrencyMention(std::vector<std::string> words) {
  for (const std::string& word : words) add(word);
  index();
}

void CurrencyMention::add(std::string_view word) {
  word = trim(word);
  if (word.empty()) return;
  const size_t at = text_.size();
  append_lower(word, text_);
  if (text_.size() == at) return;
  by_first_byte_[static_cast<unsigned char>(text_[at])].push_back(
      Word{static_cast<uint32_t>(at), static_cast<uint32_t>(text_.size() - at)});
}

bool CurrencyMention::has_code_word(std::string_view line) {
  size_t i = 0;
  while (i < line.size()) {
    if (!is_letter(line[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < line.size() && is_letter(line[end])) ++end;
    // A zone abbreviation ("8pm EST to IST") is no code to wait for rates for.
    if (end - i == 3 && std::all_of(line.begin() + i, line.begin() + end, is_upper) &&
        !tz::fixed_offset(line.substr(i, 3)))
      return true;
    i = end;
  }
  return false;
}

template <typename Bucket>
bool CurrencyMention::found_in(std::string_view lower, std::string_view all, Bucket&& bucket) {
  for (size_t at = 0; at < lower.size(); ++at) {
    // A word that must stand alone cannot start inside another word. The
    // words found by a letter or digit all begin with it, so inside a word
    // none of them is tried: a document asks this of every line.
    const bool starts_word = word_starts_at(lower, at);
    if (!starts_word && is_word_byte(lower[at])) continue;
    for (const Word& w : bucket(static_cast<unsigned char>(lower[at]))) {
      const std::string_view word = all.substr(w.at, w.size);
      // The second byte tells most words of a bucket apart without a call.
      if (word.size() > 1 && (at + 1 >= lower.size() || lower[at + 1] != word[1])) continue;
      if (lower.compare(at, word.size(), word) != 0) continue;
      if (is_word_byte(word.front()) && !starts_word) continue;
      const size_t end = at + word.size();
      if (is_word_byte(word.back()) && end < lower.size() && is_word_byte(lower[end])) continue;
      return true;
    }
  }
  return false;
}

bool CurrencyMention::in(std::string_view line) const {
  // A document without currencies asks this of every line. An ASCII line is
  // read once, lowered byte by byte where it is compared, in the same pass
  // that looks for a code of three capitals; any other is lowered whole.
  if (!std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    if (has_code_word(line)) return true;
    std::string lower;
    append_lower(line, lower);
    return found_in_lowered(lower);
  }
  auto low = [&](size_t i) { return kLowered[static_cast<unsigned char>(line[i])]; };
  // Where a word of the list stands in the line as found_in would find it.
  auto stands_at = [&](size_t at, std::string_view word, bool starts_word) {
    if (word.size() > line.size() - at) return false;
    for (size_t k = 0; k < word.size(); ++k)
      if (low(at + k) != static_cast<unsigned char>(word[k])) return false;
    if (is_word_byte(word.front()) && !starts_word) return false;
    const size_t end = at + word.size();
    return !(is_word_byte(word.back()) && end < line.size() && is_word_byte(line[end]));
  };
  auto cls_at = [&](size_t i) { return i < line.size() ? kByteClass[static_cast<unsigned char>(line[i])] : uint8_t{kOther}; };
  uint8_t before = kOther;
  for (size_t at = 0; at < line.size(); ++at) {
    const uint8_t cls = kByteClass[static_cast<unsigned char>(line[at])];
    const uint8_t prev = before;
    before = cls;
    const bool starts_word = prev == kOther || (prev == kDigit && (cls & (kLower | kUpper)));
    if (cls & (kLower | kUpper)) {
      // Inside a run of letters nothing begins: most bytes of a line end here.
      if (prev & (kLower | kUpper)) continue;
      // A run of exactly three capitals is a code; a zone abbreviation
      // ("8pm EST to IST") is none to wait for rates for.
      if (cls == kUpper && cls_at(at + 1) == kUpper && cls_at(at + 2) == kUpper &&
          !(cls_at(at + 3) & (kLower | kUpper)) && !tz::fixed_offset(line.substr(at, 3)))
        return true;
      if (!starts_word) continue;
    } else if (cls == kDigit && !starts_word) {
      continue;
    }
    const unsigned char first = low(at);
    if (!first_bytes_[first]) continue;
    if (single_bytes_[first] && stands_at(at, std::string_view(reinterpret_cast<const char*>(&first), 1), starts_word))
      return true;
    if (at + 1 >= line.size()) continue;
    const auto pair = static_cast<uint16_t>(first * 256 + low(at + 1));
    if (!first_pairs_[pair]) continue;
    // "in" begins "inr": the third byte passes most such places over before
    // the words of the pair are searched.
    if (!two_byte_words_[pair] && (at + 2 >= line.size() || !third_bytes_[triple_bit(pair, low(at + 2))])) continue;
    auto from = std::lower_bound(by_pair_.begin(), by_pair_.end(), pair,
                                 [](const PairWord& w, uint16_t p) { return w.pair < p; });
    for (; from != by_pair_.end() && from->pair == pair; ++from)
      if (stands_at(at, from->word, starts_word)) return true;
  }
  return false;
}

bool CurrencyMention::found_in_lowered(std::string_view lower) const {
  // Where a word of the list stands in the line as found_in would find it.
  auto stands_at = [&](size_t at, std::string_view word, bool starts_word) {
    if (lower.compare(at, word.size(), word) != 0) return false;
    if (is_word_byte(word.front()) && !starts_word) return false;
    const size_t end = at + word.size();
    return !(is_word_byte(word.back()) && end < lower.size() && is_word_byte(lower[end]));
  };
  for (size_t at = 0; at < lower.size(); ++at) {
    const bool starts_word = word_starts_at(lower, at);
    if (!starts_word && is_word_byte(lower[at])) continue;
    const auto first = static_cast<unsigned char>(lower[at]);
    if (single_bytes_[first] && stands_at(at, lower.substr(at, 1), starts_word)) return true;
    if (at + 1 >= lower.size()) continue;
    const auto pair = static_cast<uint16_t>(first * 256 + static_cast<unsigned char>(lower[at + 1]));
    if (!first_pairs_[pair]) continue;
    if (!two_byte_words_[pair] &&
        (at + 2 >= lower.size() || !third_bytes_[triple_bit(pair, static_cast<unsigned char>(lower[at + 2]))]))
      continue;
    auto from = std::lower_bound(by_pair_.begin(), by_pair_.end(), pair,
                                 [](const PairWord& w, uint16_t p) { return w.pair < p; });
    for (; from != by_pair_.end() && from->pair == pair; ++from)
      if (stands_at(at, from->word, starts_word)) return true;
  }
  return false;
}

std::string prepared_currency_words_source(const locale::StringsParser& builtin) {
  std::string text;
  std::array<std::vector<MentionWord>, 256> by_first_byte;
  CurrencyMention::builtin_words(builtin, text, by_first_byte);
  std::string out =
      "// Generated at build time from the built-in vocabulary; do not edit.\n"
      "#include \"currency/prepared_currency_words.h\"\n\n"
      "namespace ravix::currency {\n\nnamespace {\n\n";
  out += "constexpr std::string_view kText{" + text::cpp_literal(text) + ", " + std::to_string(text.size()) + "u};\n\n";
  out += "constexpr MentionWord kWords[] = {\n";
  std::string starts = "constexpr uint32_t kStarts[257] = {";
  uint32_t count = 0;
  for (size_t b = 0; b < 256; ++b) {
    starts += std::to_string(count) + "u, ";
    for (const MentionWord& w : by_first_byte[b]) {
      out += "    {" + std::to_string(w.at) + "u, " + std::to_string(w.size) + "u},\n";
      ++count;
    }
  }
  if (count == 0) out += "    {0u, 0u},\n";  // an array may not be empty; no start reaches it
  starts += std::to_string(count) + "u};\n";
  out += "};\n\n" + starts +
         "\n}  // namespace\n\n"
         "const PreparedCurrencyWords* prepared_currency_words() {\n"
         "  static constexpr PreparedCurrencyWords words{kText, std::span<const MentionWord>(kWords, " +
         std::to_string(count) + "u), std::span<const uint32_t, 257>(kStarts)};\n"
         "  return &words;\n}\n\n}  // namespace ravix::currency\n";
  return out;
}

}  // namespace ravix::currency
