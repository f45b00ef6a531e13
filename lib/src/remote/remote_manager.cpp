#include "remote/remote_manager.h"

#include <cstdlib>

#include "remote/cache_store.h"
#include "remote/charset.h"

namespace ravix::remote {

namespace {

std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

}  // namespace

RemoteOptions RemoteOptions::from_env() {
  RemoteOptions options;
  options.temp_dir = env("TMPDIR").value_or("/tmp");
  options.http.ca_file = env("SSL_CERT_FILE");
  return options;
}

RemoteManager::RemoteManager(int32_t default_ttl, RemoteOptions options)
    : default_ttl_(default_ttl), options_(std::move(options)) {}

std::optional<CacheStore> RemoteManager::open_cache(const Document& document) const {
  if (!is_cache_name(document.cache_name)) return std::nullopt;
  return CacheStore::open(options_.temp_dir);
}

std::optional<std::string> RemoteManager::fetch_with(const Document& document, int32_t ttl,
                                                     const CacheStore* cache) const {
  if (cache) {
    if (auto text = cache->read_fresh(document.cache_name, ttl)) return text;
    cache->remove(document.cache_name);
  }
  std::optional<HttpResponse> response = http_get(document.address, options_.http);
  if (!response || response->status < 200 || response->status > 299) return std::nullopt;
  std::string text = decode_body(response->body, response->content_type);
  if (cache) cache->write(document.cache_name, text);
  return text;
}

std::optional<std::string> RemoteManager::fetch(const Document& document, std::optional<int32_t> ttl) const {
  std::optional<CacheStore> cache = open_cache(document);
  return fetch_with(document, ttl.value_or(default_ttl_), cache ? &*cache : nullptr);
}

std::optional<std::string> RemoteManager::local_file(const Document& document, std::optional<int32_t> ttl) const {
  std::optional<CacheStore> cache = open_cache(document);
  if (!cache || !fetch_with(document, ttl.value_or(default_ttl_), &*cache)) return std::nullopt;
  return cache->path_of(document.cache_name);
}

std::optional<std::string> RemoteManager::cache_path(const Document& document) const {
  if (!is_cache_name(document.cache_name)) return std::nullopt;
  return CacheStore::dir_for(options_.temp_dir) + "/" + document.cache_name;
}

std::optional<std::string> RemoteManager::load_cached(const Document& document, std::optional<int32_t> ttl) const {
  std::optional<CacheStore> cache = open_cache(document);
  if (!cache) return std::nullopt;
  return cache->read_fresh(document.cache_name, ttl.value_or(default_ttl_));
}

}  // namespace ravix::remote
