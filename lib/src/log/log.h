#pragma once
// Process-wide logging. Nothing is logged until install() is called (the
// command line does so only with --verbose). Each log target (a module path
// such as "ravix::calc") is its own spdlog logger so that SPDLOG_LEVEL can set
// levels per target.

#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

namespace ravix::log {

// Installs the stderr sink; the filter comes from SPDLOG_LEVEL (default
// "info"), colour only on a terminal and never with NO_COLOR.
void install();
bool installed();

// The logger of a target, or nullptr when logging is off.
spdlog::logger* target(std::string_view name);

// Cheap check before building an expensive message.
bool enabled(std::string_view name, spdlog::level::level_enum level);

void write(std::string_view name, spdlog::level::level_enum level, std::string_view message);

// Builds the message only when the record would be written.
template <typename MakeMessage>
void debug(std::string_view name, MakeMessage&& make) {
  if (enabled(name, spdlog::level::debug)) write(name, spdlog::level::debug, make());
}
template <typename MakeMessage>
void error(std::string_view name, MakeMessage&& make) {
  if (enabled(name, spdlog::level::err)) write(name, spdlog::level::err, make());
}

}  // namespace ravix::log
