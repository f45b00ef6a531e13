#pragma once
// Turns a response body into UTF-8 text the way browsers decode documents
// (WHATWG Encoding): a byte-order mark decides first, then the charset of the
// content type, then UTF-8; bytes that do not decode become U+FFFD.

#include <optional>
#include <string>
#include <string_view>

namespace ravix::remote {

std::string decode_body(std::string_view body, std::string_view content_type);

// The charset parameter of a content type ("text/plain; charset=\"latin1\""
// gives "latin1"), lower-cased and trimmed.
std::optional<std::string> charset_label(std::string_view content_type);

}  // namespace ravix::remote
