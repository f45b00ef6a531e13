/*
 * Names a remote address's cache file from a readable stem and an eight-digit hash of the address,
 * checks such names, and escapes text for use in an address.
 */
#include "remote/document.h"

namespace ravix::remote {

Document Document::at(std::string address, std::string_view stem) {
  std::string name(stem);
  if (name.empty()) {
    size_t slash = address.rfind('/');
    name = slash == std::string::npos ? address : address.substr(slash + 1);
  }
  // The stem only makes the folder readable; without a usable one the hash
  // alone names the file.
  name = is_cache_name(name) && name.front() != '.' ? name + "-" + address_hash(address) : address_hash(address);
  return Document{std::move(address), std::move(name), nullptr};
}

std::string address_hash(std::string_view address) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : address) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  // Folding the halves keeps every byte's influence in the eight digits.
  auto folded = static_cast<uint32_t>(hash ^ (hash >> 32));
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(8, '0');
  // Digits are written from the last position back, four bits each, so 0x1a2b comes out
  // zero-padded as "00001a2b".
  for (int i = 7; i >= 0; --i, folded >>= 4) out[static_cast<size_t>(i)] = kHex[folded & 0xF];
  return out;
}

bool is_cache_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string percent_encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Bytes are encoded one by one: "pt BR" gives "pt%20BR".
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                      byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

}  // namespace ravix::remote
