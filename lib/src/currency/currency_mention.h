#pragma once
// Whether a line may need exchange rates: it holds a currency word or symbol
// of the vocabulary, or a word of three capital letters (a code a rates
// document may define, such as BTC). Known before any rates arrive, so that
// a line without a currency never waits for their download.
//
// It errs towards yes: words are compared without case, and a "yes" only
// costs a look at the cache.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "currency/prepared_currency_words.h"
#include "locale/localizer.h"

namespace ravix::currency {

class CurrencyMention {
 public:
  // The words of every "<CODE>.variants" entry (CODE three capital letters)
  // of the vocabulary, and each code in lower case.
  explicit CurrencyMention(const locale::Localizer& localizer);
  explicit CurrencyMention(std::vector<std::string> words);

  bool in(std::string_view line) const;

  // The answer of CurrencyMention(localizer).in(line) without building the
  // list: a run of one line asks once, and the words are then cheaper to
  // compare with the line as they are read than to store.
  static bool in_vocabulary(const locale::Localizer& localizer, std::string_view line);

  // The lower-cased words of the built-in vocabulary's currency entries, in
  // the order the list is searched: what the build prepares.
  static void builtin_words(const locale::StringsParser& builtin, std::string& text,
                            std::array<std::vector<MentionWord>, 256>& by_first_byte);

 private:
  using Word = MentionWord;
  void add(std::string_view word);
  // Makes the index `in` searches, once every word is listed.
  void index();
  static bool has_code_word(std::string_view line);
  // Whether a word of the list stands in the line, lowered whole.
  bool found_in_lowered(std::string_view lower) const;
  // Every currency word of `parser` (the code, then its variants).
  template <typename Fn>
  static void for_each_word(const locale::StringsParser& parser, Fn&& fn);
  // Whether one of `words` (by first byte, into `text`) stands in the
  // lower-cased line.
  template <typename Bucket>
  static bool found_in(std::string_view lower, std::string_view text, Bucket&& bucket);

  // Lower case, one after the other in `text_`, found by their first byte:
  // most runs that ask are ones whose line holds no currency, and building
  // the list is then most of the cost. One that begins or ends with a
  // letter or digit must stand alone there ("rand" is not found in
  // "random"); a symbol need not.
  // The built-in words come prepared when the build made them; the list
  // then holds only a downloaded locale's.
  const PreparedCurrencyWords* prepared_ = nullptr;
  std::string text_;
  std::array<std::vector<Word>, 256> by_first_byte_;
  // What `in` searches, the words of both lists: a document without
  // currencies asks this of every line, and most places in a line start no
  // word at all. A place is passed over by one bit unless a word of one
  // byte is that byte or a word begins with its first two bytes; those words
  // are then found by their two bytes among the rest, sorted by them.
  struct PairWord {
    uint16_t pair;
    std::string_view word;
  };
  std::vector<PairWord> by_pair_;
  std::bitset<256 * 256> first_pairs_;
  std::bitset<256> single_bytes_;
  // Of the pairs above, those that are a whole word; for the longer words, a
  // bit for their first three bytes, shared by a few such triples.
  std::bitset<256 * 256> two_byte_words_;
  std::bitset<256 * 256> third_bytes_;
  // The bytes some word begins with: a space, a digit or most signs begin
  // none, and are passed over at once.
  std::array<bool, 256> first_bytes_{};
  static size_t triple_bit(uint16_t pair, unsigned char third) {
    return (static_cast<size_t>(pair) * 31 + third) & (256 * 256 - 1);
  }
};

}  // namespace ravix::currency
