#pragma once
// A remote document: where it lives, the name of its file in the cache, and
// what makes a download of it usable.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ravix::remote {

// Whether a downloaded text is the document asked for. A captive portal's
// page or a truncated body answers 200 as well; only what passes is cached.
using Validator = std::function<bool(std::string_view text)>;

struct Document {
  std::string address;
  // A plain file name inside the cache directory; an unusable one (see
  // is_cache_name) means the document is downloaded but never cached.
  std::string cache_name;
  // Nothing set: any 2xx body is accepted.
  Validator accepts;

  // Named after `stem` (the address's last "/"-separated segment when empty)
  // and a short hash of the whole address, so that two addresses never
  // share a file.
  static Document at(std::string address, std::string_view stem = {});
};

// Empty, ".", ".." and names with "/" or NUL would leave the cache directory
// or name the directory itself.
bool is_cache_name(std::string_view name);

// Eight hexadecimal digits of the address's FNV-1a hash.
std::string address_hash(std::string_view address);

// RFC 3986 percent-encoding of everything but the unreserved characters, so
// that a language code cannot add path segments or a query to an address.
std::string percent_encode(std::string_view text);

}  // namespace ravix::remote
