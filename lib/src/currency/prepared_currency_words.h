#pragma once
// The currency words of the built-in vocabulary, lower-cased and grouped by
// first byte when the library is built (see CurrencyMention): a run's first
// line asks whether it mentions a currency before anything else, and
// walking the vocabulary's currency entries for it cost as much as a line.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "locale/strings_parser.h"

namespace ravix::currency {

// A word of a mention list: `size` bytes at `at` of the list's text.
struct MentionWord {
  uint32_t at;
  uint32_t size;
};

struct PreparedCurrencyWords {
  std::string_view text;
  std::span<const MentionWord> words;  // grouped by first byte
  // The words that start with byte b are words[starts[b] .. starts[b + 1]).
  std::span<const uint32_t, 257> starts;
};

// The built-in vocabulary's words; nothing in the program that prepares them.
const PreparedCurrencyWords* prepared_currency_words();

// C++ source that defines prepared_currency_words() from the currency
// entries of `builtin`.
std::string prepared_currency_words_source(const locale::StringsParser& builtin);

}  // namespace ravix::currency
