#pragma once
// UTF-8 checks shared by the vocabulary reader and the download cache.

#include <string>
#include <string_view>

namespace ravix::text {

// The WHATWG UTF-8 decoder: each maximal invalid subpart becomes one U+FFFD.
// Returns whether the input was valid; `out` may be null to only check.
bool decode_utf8(std::string_view in, std::string* out);

// Strict UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
inline bool is_valid_utf8(std::string_view text) { return decode_utf8(text, nullptr); }

}  // namespace ravix::text
