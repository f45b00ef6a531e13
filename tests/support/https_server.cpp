/*
 * Runs a Python HTTPS server as a child process, giving it a fresh temporary root directory and a
 * self-signed certificate, and learns its port from the first integer the script prints. Tests
 * publish a response by writing files under that root: the body, plus ".status" and ".headers"
 * side files. They count requests by reading the script's "requests.log". `cli_env` points
 * ravix-cli at this server, and the destructor terminates and reaps the child.
 */
#include "support/https_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/run_cli.h"

// `posix_spawnp` is given this so that the child inherits the test's environment.
extern char** environ;

namespace ravix::testing {

namespace {

void write_file(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// An EC key keeps certificate generation fast.
bool make_certificate(const std::string& dir) {
  // The subjectAltName IP entry lets a client that checks the URL's host accept the certificate.
  // All output is discarded, and only the exit status is used.
  std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
                        " -keyout '" + dir + "/key.pem' -out '" + dir + "/cert.pem' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace

HttpsServer::HttpsServer() {
  std::string dir = make_temp_dir();
  root_ = dir + "/root";
  ca_file_ = dir + "/cert.pem";
  // Leaving early keeps `port_` at 0 and `pid_` at -1, so `ok()` is false and the destructor kills
  // nothing.
  if (::mkdir(root_.c_str(), 0700) != 0 || !make_certificate(dir)) return;

  int out[2];
  if (::pipe(out) != 0) return;
  std::string script = std::string(RAVIX_TEST_DATA_DIR) + "/support/https_server.py";
  std::string key = dir + "/key.pem";
  std::vector<std::string> args{"python3", script, "--cert", ca_file_, "--key", key, "--root", root_};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, stdin becomes /dev/null, stdout becomes the pipe's write end, and the read end
  // is closed.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  int rc = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc != 0) {
    pid_ = -1;
    ::close(out[0]);
    return;
  }
  std::FILE* f = ::fdopen(out[0], "r");
  // If no integer can be read, `port_` becomes 0 and `ok()` reports failure; the child is still
  // reaped by the destructor.
  if (!f || std::fscanf(f, "%d", &port_) != 1) port_ = 0;
  if (f) std::fclose(f);
}

HttpsServer::~HttpsServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::string HttpsServer::url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void HttpsServer::put(const std::string& name, std::string_view body, int status,
                      const std::vector<std::string>& headers) const {
  std::string path = root_ + "/" + name;
  std::string header_text;
  // Each header line ends with a newline, so an empty list produces an empty file.
  for (const std::string& h : headers) header_text += h + "\n";
  write_file(path + ".status", std::to_string(status));
  write_file(path + ".headers", header_text);
  write_file(path, body);
}

void HttpsServer::remove(const std::string& name) const {
  std::string path = root_ + "/" + name;
  // Each of the three files is removed on its own, and a missing file is ignored.
  for (const char* suffix : {"", ".status", ".headers"}) std::remove((path + suffix).c_str());
}

std::map<std::string, std::string> HttpsServer::cli_env() const {
  return {{"SSL_CERT_FILE", ca_file_},   {"RAVIX_RATES_URL", url("/rates")},
          {"RAVIX_CRYPTO_URL", url("/crypto")}, {"RAVIX_LOCALES_URL", url("")},
          {"LC_ALL", ""},                {"LC_MESSAGES", ""},
          {"LANG", ""}};
}

int HttpsServer::requests_for(std::string_view path) const {
  std::ifstream log(root_ + "/requests.log");
  int count = 0;
  // The comparison yields a bool that adds 0 or 1, counting only lines equal to `path` exactly.
  for (std::string line; std::getline(log, line);) count += line == path;
  return count;
}

std::string refused_url(std::string_view path) {
  // Bind a free port and release it: nothing listens there afterwards.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // If the socket, bind or lookup fails, the URL uses port 1.
  int port = 1;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  if (fd >= 0) ::close(fd);
  return "https://127.0.0.1:" + std::to_string(port) + std::string(path);
}

}  // namespace ravix::testing
