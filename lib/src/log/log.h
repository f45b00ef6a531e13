#pragma once
// Process-wide logging. Nothing is logged until install() is called (the
// command line does so only with --verbose). Each log target (a module path
// such as "ravix::calc") is its own spdlog logger so that SPDLOG_LEVEL can set
// levels per target.

#include <string>
#include <string_view>

// spdlog stays inside log.cpp: it is compiled in from its headers, and
// keeping it out of this header keeps every other file quick to build.
namespace spdlog {
class logger;
}

namespace ravix::log {

enum class Level { Trace, Debug, Info, Warn, Error };

// Installs the stderr sink; the filter comes from SPDLOG_LEVEL (default
// "info"), colour only on a terminal and never with NO_COLOR.
void install();
bool installed();

// The logger of a target, or nullptr when logging is off.
spdlog::logger* target(std::string_view name);

// Cheap check before building an expensive message.
bool enabled(std::string_view name, Level level);

void write(std::string_view name, Level level, std::string_view message);

// Builds the message only when the record would be written.
template <typename MakeMessage>
void debug(std::string_view name, MakeMessage&& make) {
  if (enabled(name, Level::Debug)) write(name, Level::Debug, make());
}
template <typename MakeMessage>
void error(std::string_view name, MakeMessage&& make) {
  if (enabled(name, Level::Error)) write(name, Level::Error, make());
}

}  // namespace ravix::log
