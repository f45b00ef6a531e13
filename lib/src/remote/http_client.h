#pragma once
// HTTPS GET on libcurl, loaded with dlopen on the first download: linking it
// would cost every run several milliseconds of start-up, and a run with a
// fresh cache never needs it.

#include <cstddef>
#include <optional>
#include <string>

namespace ravix::remote {

struct HttpOptions {
  // The CA bundle that verifies servers; the system's when absent.
  // Certificates are always verified.
  std::optional<std::string> ca_file;
  long connect_timeout_s = 3;
  // The whole transfer, so that a server that accepts and never answers
  // cannot hold the program.
  long total_timeout_s = 10;
  // A larger body is refused rather than held in memory.
  size_t max_body_bytes = size_t{16} << 20;
  long max_redirects = 5;
};

struct HttpResponse {
  long status = 0;
  std::string body;  // raw bytes
  std::string content_type;
};

// Nothing when libcurl cannot be loaded or the transfer fails (bad address,
// no connection, TLS failure, time-out, body too large); `why` then says
// which. Any status counts as a response. http and https only; a redirect
// from https goes only to https, so a secure address never ends in plain text.
std::optional<HttpResponse> http_get(const std::string& address, const HttpOptions& options,
                                     std::string* why = nullptr);

}  // namespace ravix::remote
