// ravix-cli: evaluates one expression and prints one line.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <malloc.h>
#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "ravix/engine.h"
#include "ravix/log.h"

int main(int argc, char** argv) {
  CLI::App app{"", "ravix-cli"};
  app.set_version_flag("-V,--version", "ravix-cli v0.18.0");

  std::optional<uint32_t> precision;
  bool no_cache = false;
  bool verbose = false;
  std::optional<std::string> locale;
  std::string expression;

  app.add_option("-p,--precision", precision)->type_name("PRECISION");
  app.add_flag("-n,--no-cache", no_cache);
  app.add_flag("-v,--verbose", verbose);
  app.add_option("-l,--locale", locale)->type_name("LOCALE");
  app.add_option("EXPRESSION", expression)->required()->type_name("EXPRESSION");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }

  if (verbose) ravix::install_logger();
  ravix::set_notice_handler([](std::string_view message) {
    std::string line = "ravix-cli: " + std::string(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  });

  ravix::EngineConfig config;
  config.locale = locale;
  config.precision = precision.value_or(2);
  config.cache_ttl = no_cache ? 0 : 3600;
  config.locale_cache_ttl = no_cache ? 0 : 86400;

  // One request runs on one worker thread at a time: an arena of its own
  // would only cost that thread a fresh heap, grown a page per system call.
  ::mallopt(M_ARENA_MAX, 1);
  auto engine = ravix::Engine::create(config);
  if (!engine) {
    std::fputs("Failed to create runtime\n", stderr);
    return 1;
  }
  engine->start();
  std::optional<std::string> answer = engine->compute(expression);
  std::string out = answer ? *answer + "\n" : std::string("error\n");
  // An answer that never reached its reader is a failure, whatever it was:
  // a full disk or a closed output must not end with status 0.
  errno = 0;
  bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
  written = std::fflush(stdout) == 0 && written && !std::ferror(stdout);
  int status = 0;
  if (!written) {
    const int error = errno;
    std::string message = std::string("ravix-cli: write error: ") + (error ? std::strerror(error) : "output failed") + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
    status = 1;
  }
  // Tearing the engine down would join its workers and free the vocabulary
  // node by node, several percent of a run, only to hand memory back that the
  // end of the process returns at once. Buffered output is flushed first.
  std::fflush(nullptr);
  std::_Exit(status);
}
