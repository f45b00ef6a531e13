/*
 * Performs one blocking HTTP(S) GET through libcurl loaded on demand. A function-local static
 * resolves the needed functions into a process-wide table once and runs curl_global_init with
 * them. Each request owns an easy handle through Handle, gathers the body through collect into a
 * size-capped Sink, and reads the status and content type after the transfer.
 */
#include "remote/http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

namespace ravix::remote {

namespace {

// The few libcurl entry points we use, resolved at run time.
struct CurlApi {
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
};

template <typename Fn>
bool resolve(void* lib, const char* name, Fn& fn) {
  // dlsym gives an untyped pointer; it is cast to the exact function type the table holds, and a
  // missing symbol leaves it null and reports false.
  fn = reinterpret_cast<Fn>(::dlsym(lib, name));
  return fn != nullptr;
}

std::optional<CurlApi> load_curl() {
  void* lib = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return std::nullopt;
  CurlApi api{};
  bool ok = resolve(lib, "curl_global_init", api.global_init) && resolve(lib, "curl_easy_init", api.easy_init) &&
            resolve(lib, "curl_easy_setopt", api.easy_setopt) &&
            resolve(lib, "curl_easy_perform", api.easy_perform) &&
            resolve(lib, "curl_easy_getinfo", api.easy_getinfo) &&
            resolve(lib, "curl_easy_cleanup", api.easy_cleanup) &&
            resolve(lib, "curl_easy_strerror", api.easy_strerror);
  // curl_global_init is not thread-safe; the static below runs it once.
  // The library stays loaded for the rest of the process.
  if (!ok || api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    ::dlclose(lib);
    return std::nullopt;
  }
  return api;
}

const CurlApi* curl_api() {
  // This is initialized once even when threads call it together. A failed load is kept too, so
  // later calls return null without retrying.
  static const std::optional<CurlApi> api = load_curl();
  return api ? &*api : nullptr;
}

struct Sink {
  std::string* body;
  size_t limit;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  // A chunk that would pass the limit is rejected: with the body 100 bytes short of the limit, a
  // 200-byte chunk returns 0 and the transfer fails.
  size_t n = size * count;
  // Returning less than given makes curl abort the transfer.
  if (sink->body->size() + n > sink->limit) return 0;
  sink->body->append(data, n);
  return n;
}

class Handle {
 public:
  explicit Handle(const CurlApi& api) : api_(api), curl_(api.easy_init()) {}
  ~Handle() {
    if (curl_) api_.easy_cleanup(curl_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  CURL* get() const { return curl_; }

 private:
  const CurlApi& api_;
  CURL* curl_;
};

}  // namespace

std::optional<HttpResponse> http_get(const std::string& address, const HttpOptions& options, std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<HttpResponse> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  const CurlApi* api = curl_api();
  if (!api) return fail("libcurl could not be loaded");
  Handle handle(*api);
  CURL* curl = handle.get();
  if (!curl) return fail("libcurl could not start a transfer");
  const bool secure = address.rfind("https://", 0) == 0;

  HttpResponse response;
  Sink sink{&response.body, options.max_body_bytes};
  // easy_setopt is variadic, so each value must already have the type curl expects for that
  // option; hence the 1L literals and the curl_off_t cast.
  auto set = [&](CURLoption option, auto value) { return api->easy_setopt(curl, option, value) == CURLE_OK; };
  // CURLOPT_MAXFILESIZE_LARGE refuses a body whose announced size exceeds the limit before any of
  // it arrives; collect enforces the same limit on bodies that announce no size.
  bool ok = set(CURLOPT_URL, address.c_str()) && set(CURLOPT_PROTOCOLS_STR, "http,https") &&
            set(CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https") && set(CURLOPT_FOLLOWLOCATION, 1L) &&
            set(CURLOPT_MAXREDIRS, options.max_redirects) && set(CURLOPT_NOSIGNAL, 1L) &&
            set(CURLOPT_CONNECTTIMEOUT, options.connect_timeout_s) && set(CURLOPT_TIMEOUT, options.total_timeout_s) &&
            set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_body_bytes)) &&
            set(CURLOPT_WRITEFUNCTION, &collect) && set(CURLOPT_WRITEDATA, static_cast<void*>(&sink)) &&
            set(CURLOPT_SSL_VERIFYPEER, 1L) && set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (ok && options.ca_file) ok = set(CURLOPT_CAINFO, options.ca_file->c_str());
  if (!ok) return fail("libcurl refused an option");
  if (CURLcode code = api->easy_perform(curl); code != CURLE_OK) return fail(api->easy_strerror(code));

  if (api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status) != CURLE_OK) return fail("no status");
  const char* content_type = nullptr;
  // The content-type string belongs to the handle and is copied before Handle frees it; without
  // the header the field stays empty.
  if (api->easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &content_type) == CURLE_OK && content_type) {
    response.content_type = content_type;
  }
  return response;
}

}  // namespace ravix::remote
