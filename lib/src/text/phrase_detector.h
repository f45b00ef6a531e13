#pragma once
// Finds vocabulary phrases (unit words, operator words, zone names …) in a
// range of a line, longest phrases first.

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/line_bytes.h"
#include "text/phrase_table.h"
#include "text/str_ranger.h"
#include "text/substr.h"

namespace ravix::text {

struct PhraseMatch {
  std::string_view value;  // points into the detector's table
  Substr substr;           // first token's start to last token's end
};

class PhraseDetector {
 public:
  explicit PhraseDetector(bool case_insensitive);

  // Normalised: the phrase is tokenized and rejoined with single spaces.
  // The first registration of a phrase wins.
  void add(std::string_view value, std::string_view phrase) { add_normalised(value, phrase, false); }
  // The same for a value whose text outlives the detector: kept as a view
  // (the zone words, whose values are the catalogue's names).
  void add_lasting(std::string_view value, std::string_view phrase) { add_normalised(value, phrase, true); }
  // Entered unchanged (first registration wins).
  void insert(std::string_view value, std::string_view phrase);
  // Takes a table prepared at build time (see PhraseTable's prepared
  // slots) as the whole of an empty detector's phrases. The window sizes do
  // not come with it: a prepared table brings them along (note_window).
  void use_table(PhraseTable table) { phrases_ = std::move(table); }
  // Phrases of `words` words may start with `first_word` (text that outlives
  // the detector).
  void note_window(std::string_view first_word, size_t words);
  // The same with PhraseTable::hash(first_word), as a prepared table holds it.
  void note_window_of(uint64_t first_word_hash, size_t words);
  // Room for this many note_window calls, made once instead of grown.
  void reserve_windows(size_t windows);
  // Some phrase has `words` words.
  void note_longest(size_t words) { max_tokens_ = std::max(max_tokens_, words); }

  std::vector<PhraseMatch> detect(const Substr& range) const;
  // The same into `found` (emptied first), for a caller that keeps one
  // vector for every line.
  void detect(const Substr& range, std::vector<PhraseMatch>& found) const;

  bool contains(std::string_view phrase) const;
  // The bytes a whole line must hold one of for detect() to find a phrase
  // in it, as they stand now: every token of a line that is not empty starts
  // with one of its bytes, and a phrase starts with one of these (or a
  // capital or a byte past ASCII that lowers to one). Empty when the table
  // holds an empty phrase, which any line may hold.
  ByteBits line_needs() const;
  // Every phrase as entered (normalised or not) with its value.
  template <class Fn>
  void for_each(Fn&& fn) const {
    phrases_.for_each(fn);
  }
  void reserve(size_t phrases) { phrases_.reserve(phrases); }
  const PhraseTable& table() const { return phrases_; }
  size_t size() const { return phrases_.size(); }
  bool case_insensitive() const { return case_insensitive_; }

 private:
  std::optional<std::string_view> find(std::string_view phrase) const;
  void enter(std::string_view value, std::string_view phrase, bool lasting = false);
  void add_normalised(std::string_view value, std::string_view phrase, bool lasting);
  void note_entered(std::optional<std::string_view> stored);
  // The longest window worth trying from a token with this hash.
  size_t longest_from(uint64_t word_hash) const;

  StrRanger ranger_;
  PhraseTable phrases_;
  bool case_insensitive_;
  // Hash of the first word of the phrases of several words → tokens in the
  // longest. Keyed by the table's hash, which a line's tokens get once for
  // all detectors; words that share a hash share the greatest length, which
  // only costs a lookup that fails. Open addressing over one flat array: a
  // catalogue notes hundreds of these at start-up, and a node each would
  // cost an allocation per phrase.
  struct LongestSlot {
    uint64_t hash = 0;
    size_t words = 0;  // 0: an empty slot (a noted window has two or more)
  };
  std::vector<LongestSlot> longest_from_;  // empty, or a power of two slots
  size_t longest_count_ = 0;
  void note_longest_from(uint64_t word_hash, size_t words);
  // One bit per hash of those first words, asked before the map: most
  // tokens start no phrase of several words.
  static constexpr size_t kLongestFilterBits = 4096;
  // The hash's bits mixed (Fibonacci hashing, top bits): a table hash's
  // middle bits barely differ between words of one or two bytes ("+", "m",
  // "in"), which all took the same few bits and passed the filter.
  static size_t longest_filter_bit(uint64_t word_hash) {
    return static_cast<size_t>((word_hash * 0x9E3779B97F4A7C15ull) >> 52) % kLongestFilterBits;
  }
  bool longest_filter_hit(uint64_t word_hash) const {
    const size_t bit = longest_filter_bit(word_hash);
    return (longest_filter_[bit / 64] >> (bit % 64)) & 1;
  }
  std::array<uint64_t, kLongestFilterBits / 64> longest_filter_{};
  size_t max_tokens_ = 0;  // longest phrase, in tokens: no longer window can match
};

}  // namespace ravix::text
