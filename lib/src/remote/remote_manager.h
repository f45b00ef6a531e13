#pragma once
// Fetches small text documents over HTTPS and keeps a copy of each in a
// private disk cache, so that a later run within the maximum age reads the
// file instead of the network. It never reports errors: a document that
// cannot be had is absent.

#include <cstdint>
#include <optional>
#include <string>

#include "remote/document.h"
#include "remote/http_client.h"

namespace ravix::remote {

class CacheStore;

struct RemoteOptions {
  std::string temp_dir = "/tmp";  // the cache lives in <temp_dir>/ravix-<uid>
  HttpOptions http;

  // TMPDIR (else /tmp) and SSL_CERT_FILE.
  static RemoteOptions from_env();
};

class RemoteManager {
 public:
  RemoteManager(int32_t default_ttl, RemoteOptions options);

  // The cached text when fresh, else a download (the stale copy is deleted
  // first, never used as a fallback). Only a 2xx answer is a document, and
  // only a document is cached.
  std::optional<std::string> fetch(const Document& document, std::optional<int32_t> ttl = std::nullopt) const;
  // The path of the cache file holding the document, after a fetch. Nothing
  // without a usable cache directory: a path elsewhere could not be trusted.
  std::optional<std::string> local_file(const Document& document, std::optional<int32_t> ttl = std::nullopt) const;
  // Nothing when the document's cache name is unusable.
  std::optional<std::string> cache_path(const Document& document) const;
  std::optional<std::string> load_cached(const Document& document, std::optional<int32_t> ttl = std::nullopt) const;

 private:
  std::optional<std::string> fetch_with(const Document& document, int32_t ttl, const CacheStore* cache) const;
  std::optional<CacheStore> open_cache(const Document& document) const;

  int32_t default_ttl_;
  RemoteOptions options_;
};

}  // namespace ravix::remote
