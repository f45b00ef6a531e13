#pragma once
// Fetches small text documents over HTTPS and keeps a copy of each in a
// private disk cache, so that a later run within the maximum age reads the
// file instead of the network. A copy past its age is kept until a good
// download replaces it, and serves when the download fails (stale-if-error,
// as HTTP caches do). A failed download is remembered for a while beside the
// copy, so that runs in a row offline do not each wait for the network.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "remote/document.h"
#include "remote/http_client.h"

namespace ravix::remote {

class CacheStore;

struct RemoteOptions {
  std::string temp_dir = "/tmp";  // the cache lives in <temp_dir>/ravix-<uid>
  HttpOptions http;
  // How old a copy may be and still stand in for a failed download.
  int64_t max_stale_s = 30 * 86400;
  // How long a failed download is not tried again. A maximum age of 0 (the
  // no-cache option) always tries.
  int64_t failure_memory_s = 600;

  // TMPDIR (else /tmp), SSL_CERT_FILE and RAVIX_HTTP_TIMEOUT (seconds a
  // download may take in all).
  static RemoteOptions from_env();
};

// What a fetch found.
struct Fetched {
  std::optional<std::string> text;
  // Set when `text` is a copy past its maximum age: why it was not replaced.
  std::optional<std::string> stale_because;
  // Set when there is no text: why the download failed.
  std::optional<std::string> missing_because;
  int64_t modified = 0;  // when the copy was written (seconds since the epoch), for a cached text
  bool downloaded = false;  // `text` is a download that the document accepted
};

class RemoteManager {
 public:
  RemoteManager(int32_t default_ttl, RemoteOptions options);

  // The cached text when fresh; else a download, which, when it is a 2xx
  // answer the document accepts, is cached and returned; else the stale
  // copy, if there is one young enough; else nothing.
  Fetched obtain(const Document& document, std::optional<int32_t> ttl = std::nullopt) const;
  std::optional<std::string> fetch(const Document& document, std::optional<int32_t> ttl = std::nullopt) const;
  // The path of the cache file holding the document, after a fetch. Nothing
  // without a usable cache directory: a path elsewhere could not be trusted.
  std::optional<std::string> local_file(const Document& document, std::optional<int32_t> ttl = std::nullopt) const;
  // Nothing when the document's cache name is unusable.
  std::optional<std::string> cache_path(const Document& document) const;
  std::optional<std::string> load_cached(const Document& document, std::optional<int32_t> ttl = std::nullopt) const;

  // The name of the file that remembers a failed download of `document`.
  static std::string failure_name(const Document& document);

 private:
  Fetched obtain_with(const Document& document, int32_t ttl, const CacheStore* cache) const;
  std::optional<CacheStore> open_cache(const Document& document) const;
  void write_to(const CacheStore& cache, const std::string& name, std::string_view text) const;

  int32_t default_ttl_;
  RemoteOptions options_;
  // Failures of this run, kept here as well as on disk: a cache that cannot
  // be written (a full disk) must not make every later fetch wait again.
  struct Memory;
  std::shared_ptr<Memory> memory_;
};

}  // namespace ravix::remote
