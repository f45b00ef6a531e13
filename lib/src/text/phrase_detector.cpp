#include "text/phrase_detector.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "text/case_fold.h"
#include "text/line_bytes.h"

namespace ravix::text {

namespace {

void join_window(const std::vector<std::string_view>& words, size_t first, size_t count, std::string& out) {
  out.clear();
  for (size_t i = first; i < first + count; ++i) {
    if (i > first) out += ' ';
    out += words[i];
  }
}

}  // namespace

PhraseDetector::PhraseDetector(bool case_insensitive) : case_insensitive_(case_insensitive) {}

void PhraseDetector::add_normalised(std::string_view value, std::string_view phrase, bool lasting) {
  // Tables of hundreds of names (the zones, their cities) are built phrase
  // by phrase: the cut and the joined form reuse their buffers.
  thread_local std::vector<Substr> cut;
  thread_local std::vector<std::string_view> tokens;
  thread_local std::string normalised;
  if (ranger_.join_ascii(phrase, normalised)) {
    enter(value, normalised, lasting);
    return;
  }
  ranger_.tokenize(Substr{phrase, 0, phrase.size()}, cut);
  tokens.clear();
  for (const Substr& t : cut) tokens.push_back(t.as_str());
  join_window(tokens, 0, tokens.size(), normalised);
  enter(value, normalised, lasting);
}

void PhraseDetector::insert(std::string_view value, std::string_view phrase) {
  enter(value, phrase);
}

void PhraseDetector::enter(std::string_view value, std::string_view phrase, bool lasting) {
  note_entered(lasting ? phrases_.insert_lasting(phrase, value) : phrases_.insert(phrase, value));
}

void PhraseDetector::note_entered(std::optional<std::string_view> stored) {
  if (!stored) return;  // a word already taken keeps its first value
  // Only a phrase of single-space-joined tokens can equal a window, so
  // spaces + 1 bounds the window size it can match. Keyed by the table's
  // copy, which lives as long as the detector.
  const size_t space = stored->find(' ');
  if (space == std::string_view::npos) {
    note_longest(1);  // most phrases are one word: nothing more to count
    return;
  }
  note_window(stored->substr(0, space),
              static_cast<size_t>(std::count(stored->begin() + space, stored->end(), ' ')) + 1);
}

void PhraseDetector::note_window(std::string_view first_word, size_t words) {
  note_window_of(PhraseTable::hash(first_word), words);
}

void PhraseDetector::note_window_of(uint64_t word_hash, size_t words) {
  max_tokens_ = std::max(max_tokens_, words);
  if (words > 1) {
    note_longest_from(word_hash, words);
    const size_t bit = longest_filter_bit(word_hash);
    longest_filter_[bit / 64] |= uint64_t{1} << (bit % 64);
  }
}

void PhraseDetector::reserve_windows(size_t windows) {
  size_t slots = 64;
  while (slots < windows * 2) slots *= 2;
  if (slots <= longest_from_.size()) return;
  std::vector<LongestSlot> old = std::move(longest_from_);
  longest_from_.assign(slots, LongestSlot{});
  longest_count_ = 0;
  for (const LongestSlot& slot : old)
    if (slot.words != 0) note_longest_from(slot.hash, slot.words);
}

void PhraseDetector::note_longest_from(uint64_t word_hash, size_t words) {
  // At most half full, so a probe that misses ends soon.
  if ((longest_count_ + 1) * 2 > longest_from_.size()) reserve_windows(longest_from_.size());
  const size_t mask = longest_from_.size() - 1;
  for (size_t i = static_cast<size_t>(word_hash) & mask;; i = (i + 1) & mask) {
    LongestSlot& slot = longest_from_[i];
    if (slot.words == 0) {
      slot = LongestSlot{word_hash, words};
      ++longest_count_;
      return;
    }
    if (slot.hash == word_hash) {
      slot.words = std::max(slot.words, words);
      return;
    }
  }
}

// Inline: asked for every token of a line, and most end at the filter.
inline size_t PhraseDetector::longest_from(uint64_t word_hash) const {
  if (longest_count_ == 0) return 1;
  if (!longest_filter_hit(word_hash)) return 1;
  const size_t mask = longest_from_.size() - 1;
  for (size_t i = static_cast<size_t>(word_hash) & mask;; i = (i + 1) & mask) {
    const LongestSlot& slot = longest_from_[i];
    if (slot.words == 0) return 1;
    if (slot.hash == word_hash) return slot.words;
  }
}

std::optional<std::string_view> PhraseDetector::find(std::string_view phrase) const { return phrases_.find(phrase); }

bool PhraseDetector::contains(std::string_view phrase) const { return find(phrase).has_value(); }

ByteBits PhraseDetector::line_needs() const {
  if (phrases_.empty() || find("")) return ByteBits{};
  std::array<uint64_t, 4> starting = phrases_.first_bytes();
  if (case_insensitive_) {
    constexpr uint64_t kCapitals = 0x07FFFFFEull;  // 'A'..'Z' in the second word, 'a'..'z' 32 bits above
    starting[1] |= (starting[1] >> 32) & kCapitals;
    if ((starting[2] | starting[3]) != 0) starting[1] |= kCapitals;  // lower-casing may take a capital past ASCII
    starting[2] = starting[3] = ~uint64_t{0};                        // and a byte past ASCII anywhere
  }
  return ByteBits::of_words(starting);
}

namespace {

// The tokens of the last range detect() saw on this thread. Every extractor
// of a line looks for its phrases in the same range, so they are cut (and
// lower-cased) once per line; compared by content, so another line never
// reuses them.
struct LineTokens {
  // What every detector asks of a token, side by side: one entry to fill
  // per token instead of one per vector.
  struct Token {
    size_t at = 0, len = 0;  // offset in the range, length
    uint64_t hash = 0;       // PhraseTable::hash of the token
    uint16_t first = 256;    // the token's first byte; 256 for an empty token
    bool spaced = false;     // the token holds a space (a range of nothing else)
    bool plain = true;       // ASCII without a capital: lower-cased, the same
  };
  std::string text;
  uint64_t scope_id = 0;       // the LineScope the tokens were made in; 0: none
  std::vector<Token> toks;  // the first `count` are the line's; reused from line to line
  size_t count = 0;
  std::array<uint64_t, 4> first_bits{};  // the first bytes, as bits
  bool any_empty = false;                // a token without a first byte
  bool any_spaced = false;
  std::vector<std::string> lowered;  // valid where lowered_differs is set
  std::vector<uint64_t> lowered_hashes;
  std::vector<uint8_t> lowered_differs;
  bool differs_clear = true;  // no entry of lowered_differs is set
  std::vector<uint8_t> lowered_first;  // valid where lowered_differs is set
  std::array<uint64_t, 4> lowered_first_bits{};  // lowered_first where lowered_differs is set, as bits
  bool has_lowered = false;
  bool all_plain = true;  // every token is plain
  // On a line of at most kMaskTokens tokens (most lines), the tokens by
  // first byte as bits of token numbers: a detector takes the tokens that
  // may start one of its phrases from the few bytes it shares with the line,
  // in line order, instead of testing every token. Entries of bytes the line
  // does not hold are zero.
  static constexpr size_t kMaskTokens = 64;
  bool masked = false;
  uint64_t empty_tokens = 0;                   // tokens without a first byte
  std::array<uint64_t, 256> by_first{};        // by first byte
  std::array<uint64_t, 256> by_lowered_first{};  // by lowered_first, where lowered_differs is set

  std::string_view word(size_t i) const { return std::string_view(text.data() + toks[i].at, toks[i].len); }
};

// Calls fn(byte) for each byte whose bit is set. The words of bytes past
// ASCII are mostly empty, and are looked at together.
template <class Fn>
void for_each_byte(const std::array<uint64_t, 4>& bits, Fn&& fn) {
  const auto word = [&](uint64_t rest, unsigned base) {
    for (; rest != 0; rest &= rest - 1) fn(static_cast<unsigned char>(base + static_cast<unsigned>(std::countr_zero(rest))));
  };
  word(bits[0], 0);
  word(bits[1], 64);
  if ((bits[2] | bits[3]) != 0) {
    word(bits[2], 128);
    word(bits[3], 192);
  }
}

// Cuts `range_text` into `line`'s tokens, which held another text's.
void retokenize(LineTokens& line, std::string_view range_text, const StrRanger& ranger) {
  line.text.assign(range_text);
  for_each_byte(line.first_bits, [&](unsigned char b) { line.by_first[b] = 0; });
  // The bytes a lower-cased token may differ in: capitals and bytes past
  // ASCII.
  static constexpr std::array<uint8_t, 256> kNotPlain = [] {
    std::array<uint8_t, 256> t{};
    for (size_t b = 0; b < 256; ++b) t[b] = (b >= 'A' && b <= 'Z') || b >= 0x80;
    return t;
  }();
  // Gathered in locals and written once: stored into the line token by
  // token, each would be read again after every store through a token.
  LineTokens::Token* toks = line.toks.data();
  size_t room = line.toks.size();
  const char* const text = line.text.data();
  uint64_t* const by_first = line.by_first.data();
  std::array<uint64_t, 4> first_bits{};
  uint64_t empty_tokens = 0;
  bool all_plain = true, any_empty = false;
  size_t count = 0;
  // The table's hash (PhraseTable::hash, byte by byte) of the token being
  // cut, and whether lower-casing may change it.
  constexpr uint64_t kEmptyHash = PhraseTable::hash({});
  uint64_t h = kEmptyHash;
  uint8_t not_plain = 0;
  auto read = [&](unsigned char c) {
    h = (h ^ c) * 1099511628211ull;
    not_plain |= kNotPlain[c];
  };
  // Each token as the cut makes it, with what every detector asks of it.
  auto add = [&](size_t at, size_t len) {
    if (count == room) {
      line.toks.resize(std::max<size_t>(16, 2 * room));
      toks = line.toks.data();
      room = line.toks.size();
    }
    LineTokens::Token& t = toks[count];
    t.at = at;
    t.len = len;
    t.hash = h;
    h = kEmptyHash;
    t.spaced = false;
    t.plain = not_plain == 0;
    not_plain = 0;
    all_plain = all_plain && t.plain;
    // Only the first kMaskTokens are kept by first byte: a line of more is
    // not searched that way.
    const uint64_t bit = count < LineTokens::kMaskTokens ? uint64_t{1} << count : 0;
    if (len == 0) {
      t.first = 256;
      any_empty = true;
      empty_tokens |= bit;
    } else {
      const auto first = static_cast<unsigned char>(text[at]);
      t.first = first;
      first_bits[first / 64] |= uint64_t{1} << (first % 64);
      by_first[first] |= bit;
    }
    ++count;
  };
  // Cut where it stands, which the combiner's scope may have read already.
  const std::string_view cut_text(text, range_text.size());
  if (StrRanger::cuts_by_hand(range_text)) {
    StrRanger::each_token_by_hand(cut_text, 0, cut_text.size(), add, read);
    if (count == 0) {  // as tokenize() cuts a range of spaces alone
      for (const char c : cut_text) read(static_cast<unsigned char>(c));
      add(0, cut_text.size());
    }
  } else {
    for (const Substr& t : ranger.tokenize_unicode(Substr{cut_text, 0, cut_text.size()})) {
      for (const char c : t.as_str()) read(static_cast<unsigned char>(c));
      add(t.start, t.len);
    }
  }
  // Only a range cut into no token is one token that may hold a space (a
  // range of nothing but spaces): a word, sign or number never does.
  const bool any_spaced = count == 1 && std::string_view(text + toks[0].at, toks[0].len).find(' ') != std::string_view::npos;
  toks[0].spaced = any_spaced;
  line.count = count;
  line.masked = count <= LineTokens::kMaskTokens;
  line.first_bits = first_bits;
  line.empty_tokens = line.masked ? empty_tokens : 0;
  line.all_plain = all_plain;
  line.any_spaced = any_spaced;
  line.any_empty = any_empty;
  line.has_lowered = false;
}

LineTokens& line_tokens(std::string_view range_text, const StrRanger& ranger) {
  thread_local LineTokens line;
  // Within one scope the text is the scope's own and unchanged: the number
  // alone says the tokens fit, without comparing the bytes.
  const uint64_t scope = line_scope_id(range_text);
  if (scope != 0 && scope == line.scope_id && line.count != 0) return line;
  if (line.count == 0 || line.text != range_text) retokenize(line, range_text, ranger);
  line.scope_id = scope;
  return line;
}

// Once per line (has_lowered), by the first detector that ignores case.
void lower_tokens(LineTokens& line) {
  const size_t n = line.count;
  // Its entries stay zero while no token has differed: a line that lowers to
  // itself after such lines only needs as many of them as it has tokens.
  if (line.all_plain && line.differs_clear) {
    if (line.lowered_differs.size() < n) line.lowered_differs.resize(n, 0);
  } else {
    line.lowered_differs.assign(n, 0);
    line.differs_clear = true;
  }
  for_each_byte(line.lowered_first_bits, [&](unsigned char b) { line.by_lowered_first[b] = 0; });
  line.lowered_first_bits = {};
  line.has_lowered = true;
  // A line without a capital or a byte past ASCII (most lines) lowers to
  // itself: no token differs, and what is kept of the lowered ones is never
  // read.
  if (line.all_plain) return;
  line.lowered.resize(n);
  line.lowered_hashes.resize(n);
  line.lowered_first.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Most tokens are ASCII without a capital (numbers, signs, lower-case
    // words): their lower-case form is themselves, and is not made.
    const std::string_view w = line.word(i);
    if (line.toks[i].plain) {
      line.lowered_hashes[i] = line.toks[i].hash;
      continue;
    }
    line.lowered[i].clear();
    append_lower(w, line.lowered[i]);
    line.lowered_differs[i] = line.lowered[i] != w;
    if (line.lowered_differs[i]) {
      line.differs_clear = false;
      line.lowered_first[i] = static_cast<unsigned char>(line.lowered[i].front());
      line.lowered_first_bits[line.lowered_first[i] / 64] |= uint64_t{1} << (line.lowered_first[i] % 64);
      if (line.masked) line.by_lowered_first[line.lowered_first[i]] |= uint64_t{1} << i;
    }
    line.lowered_hashes[i] = line.lowered_differs[i] ? PhraseTable::hash(line.lowered[i]) : line.toks[i].hash;
  }
}

}  // namespace

std::vector<PhraseMatch> PhraseDetector::detect(const Substr& range) const {
  std::vector<PhraseMatch> found;
  detect(range, found);
  return found;
}

void PhraseDetector::detect(const Substr& range, std::vector<PhraseMatch>& found) const {
  found.clear();
  if (phrases_.empty()) return;

  LineTokens& line = line_tokens(range.as_str(), ranger_);
  const size_t n = line.count;
  // Lower-casing never looks across a space, so lowering each token once is
  // the same as lowering every joined window.
  if (case_insensitive_ && !line.has_lowered) lower_tokens(line);
  const std::array<uint64_t, 4>& first = phrases_.first_bytes();

  // Whether a phrase may start at token i: one bit rules most tokens out of
  // every lookup below.
  auto may_start = [&](size_t i) {
    const uint16_t byte = line.toks[i].first;
    if (byte > 255 || phrases_.may_start_with(static_cast<unsigned char>(byte))) return true;
    return case_insensitive_ && line.lowered_differs[i] && phrases_.may_start_with(line.lowered_first[i]);
  };
  // The tokens where may_start holds, as bits of token numbers, on a line
  // that keeps its tokens by first byte: gathered from the bytes that both
  // the line's tokens and the phrases start with, as they stand or
  // lower-cased.
  uint64_t starts = 0;
  if (line.masked) {
    auto gather = [&](const std::array<uint64_t, 4>& line_bits, const std::array<uint64_t, 256>& by_first) {
      const std::array<uint64_t, 4> shared{line_bits[0] & first[0], line_bits[1] & first[1], line_bits[2] & first[2],
                                           line_bits[3] & first[3]};
      for_each_byte(shared, [&](unsigned char b) { starts |= by_first[b]; });
    };
    starts = line.empty_tokens;
    gather(line.first_bits, line.by_first);
    if (case_insensitive_ && !line.all_plain) gather(line.lowered_first_bits, line.by_lowered_first);
    if (starts == 0) return;
  } else {
    // No token starts with a byte that a phrase starts with, as it stands or
    // lower-cased: no window can match (what may_start says token by token,
    // said for the whole line at once).
    const auto meets = [&](const std::array<uint64_t, 4>& bits) {
      return ((bits[0] & first[0]) | (bits[1] & first[1]) | (bits[2] & first[2]) | (bits[3] & first[3])) != 0;
    };
    if (!line.any_empty && !meets(line.first_bits) && !(case_insensitive_ && meets(line.lowered_first_bits))) return;
  }
  // fn(i) for every token i where may_start holds, in line order.
  auto for_each_start = [&](auto&& fn) {
    if (line.masked) {
      for (uint64_t rest = starts; rest != 0; rest &= rest - 1) fn(static_cast<size_t>(std::countr_zero(rest)));
      return;
    }
    for (size_t i = 0; i < n; ++i)
      if (may_start(i)) fn(i);
  };

  // One token as it stands, then lower-cased where that differs.
  auto find_token = [&](size_t i) {
    std::optional<std::string_view> value = phrases_.find(line.word(i), line.toks[i].hash);
    if (!value && case_insensitive_ && line.lowered_differs[i])
      value = phrases_.find(line.lowered[i], line.lowered_hashes[i]);
    return value;
  };
  // Tokens first .. first + count - 1 found as `value`.
  auto add_match = [&](size_t first_token, size_t count, std::string_view value) {
    const size_t start = range.start + line.toks[first_token].at;
    const LineTokens::Token& last = line.toks[first_token + count - 1];
    found.push_back(PhraseMatch{value, Substr{range.text, start, range.start + last.at + last.len - start}});
  };

  // Whether a window of two or more words may start at token i: a token of
  // bare spaces, or one whose hash (as it stands or lower-cased) the filter
  // of first words holds. Where none may, longest_from() below would give
  // each token 1, and the windows' bookkeeping is passed over.
  auto may_start_wide = [&](size_t i) {
    const LineTokens::Token& t = line.toks[i];
    if (t.spaced || longest_filter_hit(t.hash)) return true;
    return case_insensitive_ && line.lowered_differs[i] && longest_filter_hit(line.lowered_hashes[i]);
  };
  bool wide_possible = false;
  if (longest_count_ != 0 || (max_tokens_ > 1 && line.any_spaced)) {
    if (line.masked) {
      for (uint64_t rest = starts; rest != 0 && !wide_possible; rest &= rest - 1)
        wide_possible = may_start_wide(static_cast<size_t>(std::countr_zero(rest)));
    } else {
      wide_possible = true;
    }
  }

  // One word per phrase (operators, functions, variables …) and no token
  // of bare spaces, or no token of the line that may start a longer one:
  // every token is one lookup and nothing can overlap.
  if (!wide_possible) {
    for_each_start([&](size_t i) {
      if (std::optional<std::string_view> value = find_token(i)) add_match(i, 1, *value);
    });
    return;
  }

  // Working space reused from call to call: a line is searched by several
  // detectors, and fresh vectors for each would cost more than the lookups.
  struct Scratch {
    std::vector<size_t> longest, wide;
    std::vector<uint8_t> taken;
    std::string window, lowered_window;
  };
  thread_local Scratch scratch;
  auto join = [&](size_t first_token, size_t count, bool lowered, std::string& out) {
    out.clear();
    for (size_t i = first_token; i < first_token + count; ++i) {
      if (i > first_token) out += ' ';
      out += lowered && line.lowered_differs[i] ? std::string_view(line.lowered[i]) : line.word(i);
    }
  };

  // The table's hash of the window join() writes, from the tokens' hashes
  // and bytes: most windows are ruled out by the table's filters and are
  // never joined.
  auto window_hash = [&](size_t first_token, size_t count, bool lowered) {
    uint64_t h = lowered ? line.lowered_hashes[first_token] : line.toks[first_token].hash;
    for (size_t i = first_token + 1; i < first_token + count; ++i) {
      h = PhraseTable::hash_more(h, " ");
      h = PhraseTable::hash_more(h, lowered && line.lowered_differs[i] ? std::string_view(line.lowered[i]) : line.word(i));
    }
    return h;
  };

  // A window can only match a phrase that starts with its first token, so
  // the longest such phrase caps the windows tried from each token; most
  // tokens start no phrase of several words and cost one lookup instead of
  // one per window size. Set only where a phrase may start.
  std::vector<size_t>& longest = scratch.longest;
  longest.resize(n);
  // The tokens that may start a window of two or more, in line order: the
  // only places the longer windows are tried, so a line is walked once per
  // window size only over them.
  std::vector<size_t>& wide = scratch.wide;
  wide.clear();
  size_t widest = 0;  // no window longer than this can match on this line
  for_each_start([&](size_t i) {
    // A token with a space in it (a range of nothing but spaces) is left
    // uncapped; any other token can start a one-word phrase.
    if (line.toks[i].spaced) {
      longest[i] = max_tokens_;
    } else {
      longest[i] = longest_from(line.toks[i].hash);
      if (case_insensitive_ && line.lowered_differs[i])
        longest[i] = std::max(longest[i], longest_from(line.lowered_hashes[i]));
    }
    if (longest[i] > 1) wide.push_back(i);
    widest = std::max(widest, longest[i]);
  });
  if (widest == 0) return;

  // Tokens already claimed by a longer phrase. Shorter phrases are looked for
  // in every gap, also left of a longer phrase, so "1 acre in sq ft" still
  // finds "acre" after "sq ft" has been found. Without a window of two or
  // more, none is.
  std::vector<uint8_t>& taken = scratch.taken;
  const bool windows = widest > 1;
  if (windows) taken.assign(n, 0);
  auto free_window = [&](size_t i, size_t k) {
    for (size_t j = i; j < i + k; ++j)
      if (taken[j]) return false;
    return true;
  };
  auto lowered_differs = [&](size_t i, size_t k) {
    for (size_t j = i; j < i + k; ++j)
      if (line.lowered_differs[j]) return true;
    return false;
  };
  // Windows longer than the longest phrase cannot match. Left to right for
  // each size; a window that overlaps one already found is not tried, so a
  // match passes over the tokens it took.
  for (size_t k = std::min({n, max_tokens_, widest}); k > 1; --k) {
    for (size_t i : wide) {
      if (i + k > n) break;
      if (k > longest[i] || !free_window(i, k)) continue;
      std::optional<std::string_view> value;
      if (const uint64_t h = window_hash(i, k, false); phrases_.may_hold(h)) {
        join(i, k, false, scratch.window);
        value = phrases_.find(scratch.window, h);
      }
      if (!value && case_insensitive_ && lowered_differs(i, k)) {
        if (const uint64_t h = window_hash(i, k, true); phrases_.may_hold(h)) {
          join(i, k, true, scratch.lowered_window);
          value = phrases_.find(scratch.lowered_window, h);
        }
      }
      if (!value) continue;
      add_match(i, k, *value);
      for (size_t j = i; j < i + k; ++j) taken[j] = 1;
    }
  }
  for_each_start([&](size_t i) {
    if (windows && taken[i]) return;
    if (std::optional<std::string_view> value = find_token(i)) add_match(i, 1, *value);
  });
}

}  // namespace ravix::text
