#pragma once
// A remote document: where it lives and the name of its file in the cache.

#include <string>
#include <string_view>

namespace ravix::remote {

struct Document {
  std::string address;
  // A plain file name inside the cache directory; an unusable one (see
  // is_cache_name) means the document is downloaded but never cached.
  std::string cache_name;

  // Named after the last "/"-separated segment of the address.
  static Document at(std::string address);
};

// Empty, ".", ".." and names with "/" or NUL would leave the cache directory
// or name the directory itself.
bool is_cache_name(std::string_view name);

// RFC 3986 percent-encoding of everything but the unreserved characters, so
// that a language code cannot add path segments or a query to an address.
std::string percent_encode(std::string_view text);

}  // namespace ravix::remote
