#pragma once
// Reads ".strings" files: lines of "key" = "value"; anything else is skipped.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "text/phrase_table.h"

namespace ravix::locale {

// The two captures of an entry line; both view into the line.
struct EntryMatch {
  std::string_view key;
  std::string_view value;
};

// Searches one line (without its line feed) the way the unanchored pattern
//   "(.*)"\s*=\s*"(.*)"
// with greedy groups and leftmost-first semantics would: the key starts after
// the line's first double quote and ends at the last quote-equals-quote
// separator that still leaves a later quote; the value ends at the line's
// last quote. \s is PCRE2's white space in UTF + UCP mode.
std::optional<EntryMatch> match_entry(std::string_view line);

class StringsParser {
 public:
  StringsParser() = default;
  // The entries of a table worked out at build time (see
  // prepared_vocabulary.h): nothing is parsed.
  explicit StringsParser(text::PhraseTable prepared) : entries_(std::move(prepared)) {}
  // Adds the entries of a whole file's text; a later entry replaces an
  // earlier one with the same key.
  void parse(std::string_view text);
  // Valid as long as the parser, until the next parse.
  std::optional<std::string_view> get(std::string_view key) const { return entries_.find(key); }
  size_t size() const { return entries_.size(); }
  // Every entry, ordered by key: for comparing and listing, not for lookups.
  std::map<std::string, std::string> entries() const;
  const text::PhraseTable& table() const { return entries_; }

 private:
  text::PhraseTable entries_;
};

}  // namespace ravix::locale
