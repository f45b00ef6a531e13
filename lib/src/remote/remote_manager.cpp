/*
 * obtain_with does the work of obtain, fetch and local_file. It returns a fresh cached copy at
 * once; otherwise it checks the failure remembered in this process, then the marker file beside
 * the copy, and only then downloads. A success replaces the copy and removes the marker; a failure
 * is recorded in both places, and a young enough stale copy stands in. Memory holds the failure
 * map and the unwritable flag behind its mutex, shared by copies of a manager.
 */
#include "remote/remote_manager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "log/log.h"
#include "log/notice.h"
#include "remote/cache_store.h"
#include "remote/charset.h"

namespace ravix::remote {

namespace {

constexpr std::string_view kLogTarget = "ravix::remote";

std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

// A download, or why there is none.
struct Download {
  std::optional<std::string> text;
  std::string why;
};

Download download(const Document& document, const HttpOptions& http) {
  std::string why;
  std::optional<HttpResponse> response = http_get(document.address, http, &why);
  if (!response) return {std::nullopt, why};
  // Any status outside 200..299 is a failure named by its number, e.g. "status 404", and is
  // remembered like a network failure.
  if (response->status < 200 || response->status > 299) {
    return {std::nullopt, "status " + std::to_string(response->status)};
  }
  std::string text = decode_body(response->body, response->content_type);
  if (document.accepts && !document.accepts(text)) return {std::nullopt, "not a usable document"};
  return {std::move(text), {}};
}

}  // namespace

struct RemoteManager::Memory {
  std::mutex mutex;
  struct Failure {
    // A steady clock is used, so a change of the wall clock neither lengthens nor ends the memory
    // of a failure.
    std::chrono::steady_clock::time_point when;
    std::string why;
  };
  std::map<std::string, Failure> failures;  // by address
  bool told_unwritable = false;
};

RemoteOptions RemoteOptions::from_env() {
  RemoteOptions options;
  options.temp_dir = env("TMPDIR").value_or("/tmp");
  options.http.ca_file = env("SSL_CERT_FILE");
  // Whole seconds; anything else leaves the default. The test suite sets a
  // short one so that a server that never answers does not hold it long.
  if (std::optional<std::string> timeout = env("RAVIX_HTTP_TIMEOUT")) {
    long seconds = 0;
    const char* end = timeout->data() + timeout->size();
    const auto [at, error] = std::from_chars(timeout->data(), end, seconds);
    // The whole string must be digits in 1..3600: "10s", "0" and "+5" leave the defaults.
    if (error == std::errc{} && at == end && seconds >= 1 && seconds <= 3600) {
      options.http.total_timeout_s = seconds;
      // The connect time-out may only shrink: 1 makes both time-outs 1, while 20 keeps the connect
      // time-out at 3.
      options.http.connect_timeout_s = std::min(options.http.connect_timeout_s, seconds);
    }
  }
  return options;
}

RemoteManager::RemoteManager(int32_t default_ttl, RemoteOptions options)
    : default_ttl_(default_ttl), options_(std::move(options)), memory_(std::make_shared<Memory>()) {}

std::string RemoteManager::failure_name(const Document& document) { return document.cache_name + ".failed"; }

std::optional<CacheStore> RemoteManager::open_cache(const Document& document) const {
  if (!is_cache_name(document.cache_name)) return std::nullopt;
  return CacheStore::open(options_.temp_dir);
}

void RemoteManager::write_to(const CacheStore& cache, const std::string& name, std::string_view text) const {
  const int error = cache.write(name, text);
  if (error == 0) return;
  log::debug(kLogTarget, [&] { return "Cannot write " + cache.path_of(name) + ": " + std::strerror(error); });
  {
    std::lock_guard lock(memory_->mutex);
    // std::exchange returns the old value, so only the first failed write of this manager goes on
    // to the notice; later ones stop after the debug line.
    if (std::exchange(memory_->told_unwritable, true)) return;
  }
  log::notice("cannot write to the cache " + cache.dir() + " (" + std::strerror(error) +
              "): downloads are tried again on every run");
}

Fetched RemoteManager::obtain_with(const Document& document, int32_t ttl, const CacheStore* cache) const {
  const std::string& address = document.address;
  std::optional<CacheStore::Entry> copy;
  if (cache) copy = cache->read(document.cache_name);
  // Fresh means an age that is known and below ttl. With ttl 3600, a copy 120 s old is returned at
  // once; a copy without a known age is never fresh.
  if (copy && copy->age && *copy->age < ttl) {
    log::debug(kLogTarget, [&] { return "Fresh cached copy of " + address + " (" + std::to_string(*copy->age) + " s old)"; });
    return {std::move(copy->text), std::nullopt, std::nullopt, copy->modified};
  }
  // A copy dated ahead of now is of unknown age: it still stands in.
  if (copy && copy->age && *copy->age > options_.max_stale_s) copy.reset();

  auto fall_back = [&](const std::string& why) -> Fetched {
    // With no copy left, the reason goes into missing_because; with one, it goes into
    // stale_because beside the copy's text and time.
    if (!copy) return {std::nullopt, std::nullopt, why};
    log::debug(kLogTarget, [&] {
      const std::string age = copy->age ? std::to_string(*copy->age) + " s old" : "dated ahead of now";
      return "Using the stale copy of " + address + " (" + age + "): " + why;
    });
    return {std::move(copy->text), why, std::nullopt, copy->modified};
  };

  // A maximum age of 0 asks for a download whatever happened before.
  if (ttl > 0) {
    std::optional<std::string> why;
    int64_t ago = 0;
    {
      std::lock_guard lock(memory_->mutex);
      auto it = memory_->failures.find(address);
      if (it != memory_->failures.end()) {
        ago = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - it->second.when).count();
        if (ago < options_.failure_memory_s) why = it->second.why;
      }
    }
    // A marker dated ahead of now is of unknown age: it is not trusted to
    // hold off a download.
    std::optional<CacheStore::Entry> failed;
    // The marker is read only when this process has no recent failure. A marker 300 s old, with
    // failure_memory_s at 600, holds off the download, and its text becomes the reason.
    if (!why && cache) failed = cache->read(failure_name(document));
    if (failed && failed->age && *failed->age < options_.failure_memory_s) {
      why = failed->text.empty() ? "the last download failed" : failed->text;
      ago = *failed->age;
    }
    if (why) {
      log::debug(kLogTarget, [&] {
        return "Not downloading " + address + ": it failed " + std::to_string(ago) + " s ago (" + *why + ")";
      });
      return fall_back(*why);
    }
  }

  log::debug(kLogTarget, [&] { return "Downloading " + address; });
  // This is reached when the copy is not fresh and no remembered failure holds off the download;
  // with ttl 0, failures are not consulted at all.
  Download result = download(document, options_.http);
  if (!result.text) {
    log::debug(kLogTarget, [&] { return "Download of " + address + " failed: " + result.why; });
    {
      std::lock_guard lock(memory_->mutex);
      memory_->failures[address] = {std::chrono::steady_clock::now(), result.why};
    }
    // The marker lets later runs skip the network too. A failed write only logs, and the
    // in-process memory still holds.
    if (cache) write_to(*cache, failure_name(document), result.why);
    return fall_back(result.why);
  }
  log::debug(kLogTarget, [&] { return "Downloaded " + address; });
  {
    std::lock_guard lock(memory_->mutex);
    memory_->failures.erase(address);
  }
  if (cache) {
    write_to(*cache, document.cache_name, *result.text);
    // The marker is removed even when the copy could not be written, so the next run tries the
    // download again.
    cache->remove(failure_name(document));
  }
  return {std::move(result.text), std::nullopt, std::nullopt, 0, true};
}

Fetched RemoteManager::obtain(const Document& document, std::optional<int32_t> ttl) const {
  std::optional<CacheStore> cache = open_cache(document);
  // An unusable cache name gives a null store, so obtain_with runs without reading or writing any
  // file.
  return obtain_with(document, ttl.value_or(default_ttl_), cache ? &*cache : nullptr);
}

std::optional<std::string> RemoteManager::fetch(const Document& document, std::optional<int32_t> ttl) const {
  return obtain(document, ttl).text;
}

std::optional<std::string> RemoteManager::local_file(const Document& document, std::optional<int32_t> ttl) const {
  std::optional<CacheStore> cache = open_cache(document);
  // The path is given only when the fetch produced text, which may be a stale copy already on disk
  // rather than a new download.
  if (!cache || !obtain_with(document, ttl.value_or(default_ttl_), &*cache).text) return std::nullopt;
  return cache->path_of(document.cache_name);
}

std::optional<std::string> RemoteManager::cache_path(const Document& document) const {
  if (!is_cache_name(document.cache_name)) return std::nullopt;
  return CacheStore::dir_for(options_.temp_dir) + "/" + document.cache_name;
}

std::optional<std::string> RemoteManager::load_cached(const Document& document, std::optional<int32_t> ttl) const {
  std::optional<CacheStore> cache = open_cache(document);
  if (!cache) return std::nullopt;
  // This never downloads: only a copy younger than the maximum age, as read_fresh decides, is
  // returned.
  return cache->read_fresh(document.cache_name, ttl.value_or(default_ttl_));
}

}  // namespace ravix::remote
