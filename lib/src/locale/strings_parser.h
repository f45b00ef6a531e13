#pragma once
// Reads ".strings" files: lines of "key" = "value"; anything else is skipped.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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

// Keys are looked up by view, without building a string for each lookup:
// assembling a calculator asks thousands of times.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using StringsTable = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

class StringsParser {
 public:
  StringsParser() = default;
  // Adds the entries of a whole file's text; a later entry replaces an
  // earlier one with the same key.
  void parse(std::string_view text);
  const std::string* get(std::string_view key) const;
  size_t size() const { return entries_.size(); }
  const StringsTable& entries() const { return entries_; }

 private:
  StringsTable entries_;
};

}  // namespace ravix::locale
