#pragma once
// Unicode case folding for the vocabulary lookups: the full lower-case mapping
// (the simple mappings of the Unicode Character Database plus the two that
// depend on context, the dotted capital I and the final sigma). Words are
// compared by their lower-case form when a vocabulary is case-insensitive.

#include <string>
#include <string_view>

namespace ravix::text {

// Full lower-case mapping: the simple mappings plus the two that depend on
// more than one code point (İ becomes i + combining dot, Σ at a word's end ς).
// Bytes that are not well-formed UTF-8 are copied unchanged.
void append_lower(std::string_view s, std::string& out);

// Unicode lower-case form of UTF-8 text.
std::string to_lower(std::string_view text);

}  // namespace ravix::text
