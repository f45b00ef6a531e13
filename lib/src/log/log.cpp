/*
 * Keeps one process-wide sink and a map of named spdlog loggers behind a mutex. install must run
 * first: until it sets g_installed, target returns nullptr, so enabled is false and write does
 * nothing. target makes each named logger on first use, sharing the one sink, and registers it so
 * SPDLOG_LEVEL applies; later calls return the cached logger. A second install returns early and
 * keeps the first sink.
 */
#include "log/log.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include <spdlog/cfg/env.h>
#include <spdlog/spdlog.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/ansicolor_sink.h>

namespace ravix::log {

namespace {

// Upper-case level name padded to five characters ("DEBUG", "INFO ").
class PaddedLevel : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
    // Indexed by spdlog's level value; its seven entries also cover critical, written as ERROR,
    // and off.
    static constexpr std::string_view names[] = {"TRACE", "DEBUG", "INFO ", "WARN ", "ERROR", "ERROR", "OFF  "};
    std::string_view n = names[static_cast<int>(msg.level)];
    dest.append(n.data(), n.data() + n.size());
  }
  std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<PaddedLevel>(); }
};

struct State {
  std::mutex mutex;
  std::shared_ptr<spdlog::sinks::sink> sink;
  std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>> loggers;
};

State& state() {
  // A function-local static is built on first use, whatever order other statics start in.
  static State s;
  return s;
}

// Atomic so installed() can be read without the mutex; it is only set while the mutex is held.
std::atomic<bool> g_installed{false};

spdlog::level::level_enum to_spdlog(Level level) {
  // Indexed by Level's order, Trace to Error; a new Level needs an entry here.
  static constexpr spdlog::level::level_enum map[] = {spdlog::level::trace, spdlog::level::debug,
                                                     spdlog::level::info, spdlog::level::warn,
                                                     spdlog::level::err};
  return map[static_cast<int>(level)];
}

}  // namespace

void install() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (g_installed) return;
  auto sink = std::make_shared<spdlog::sinks::ansicolor_stderr_sink_mt>();
  // Colour only when stderr is a terminal and NO_COLOR is unset.
  bool colour = isatty(STDERR_FILENO) && std::getenv("NO_COLOR") == nullptr;
  sink->set_color_mode(colour ? spdlog::color_mode::always : spdlog::color_mode::never);
  auto formatter = std::make_unique<spdlog::pattern_formatter>(spdlog::pattern_time_type::utc);
  formatter->add_flag<PaddedLevel>('*');
  formatter->set_pattern("[%Y-%m-%dT%H:%M:%SZ %^%*%$ %n] %v");
  sink->set_formatter(std::move(formatter));
  s.sink = sink;
  // Default for all loggers; load_env_levels in target may replace it per target.
  spdlog::set_level(spdlog::level::info);
  g_installed = true;
}

bool installed() { return g_installed.load(std::memory_order_relaxed); }

spdlog::logger* target(std::string_view name) {
  // Checked before locking, so with logging off a call costs one atomic load.
  if (!installed()) return nullptr;
  State& s = state();
  std::lock_guard lock(s.mutex);
  auto it = s.loggers.find(name);
  if (it != s.loggers.end()) return it->second.get();
  auto logger = std::make_shared<spdlog::logger>(std::string(name), s.sink);
  // Levels come from SPDLOG_LEVEL ("debug", or "info,ravix::calc=debug");
  // registering applies them to this target.
  spdlog::register_logger(logger);
  // Runs for each new target, so the environment's levels reach the logger just registered.
  spdlog::cfg::load_env_levels();
  auto* raw = logger.get();
  s.loggers.emplace(std::string(name), std::move(logger));
  return raw;
}

bool enabled(std::string_view name, Level level) {
  if (!installed()) return false;
  spdlog::logger* l = target(name);
  return l && l->should_log(to_spdlog(level));
}

void write(std::string_view name, Level level, std::string_view message) {
  if (spdlog::logger* l = target(name)) l->log(to_spdlog(level), "{}", message);
}

}  // namespace ravix::log

#include "ravix/log.h"

void ravix::install_logger() { ravix::log::install(); }
