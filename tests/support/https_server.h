#pragma once
// A local HTTPS server (tests/support/https_server.py) with a certificate
// made for this run, for the download tests. Never the internet.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace ravix::testing {

class HttpsServer {
 public:
  // Starts the server; ok() tells whether it came up.
  HttpsServer();
  ~HttpsServer();
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  bool ok() const { return port_ > 0; }
  std::string url(std::string_view path) const;  // "https://127.0.0.1:<port>" + path
  // The certificate that verifies the server (for SSL_CERT_FILE).
  const std::string& ca_file() const { return ca_file_; }

  // Serves `body` at "/<name>" with the given status and extra header lines
  // ("Content-Type: text/plain; charset=latin1").
  void put(const std::string& name, std::string_view body, int status = 200,
           const std::vector<std::string>& headers = {}) const;
  void remove(const std::string& name) const;

  // The environment of a ravix-cli run that trusts this server and takes
  // its rates from "/rates" and "/crypto" and its vocabulary files from
  // "/<language>.strings", with the locale variables unset (run_cli).
  std::map<std::string, std::string> cli_env() const;

  // How many requests asked for `path` since the server started.
  int requests_for(std::string_view path) const;

 private:
  std::string root_;
  std::string ca_file_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// An address on 127.0.0.1 where nothing listens: connections are refused.
std::string refused_url(std::string_view path);

}  // namespace ravix::testing
