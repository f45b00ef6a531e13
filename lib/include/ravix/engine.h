#pragma once
// The facade a host talks to: start once, then compute expressions.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace ravix {

class Calculator;
namespace engine {
class Runtime;
class RatesLoader;
}
namespace remote {
class RemoteManager;
}

struct EngineConfig {
  std::optional<std::string> locale;  // language chosen by the user, unchecked
  uint32_t precision = 2;
  int32_t cache_ttl = 3600;           // seconds a cached rates document stays fresh
  int32_t locale_cache_ttl = 86400;   // seconds a cached vocabulary file stays fresh
};

class Engine {
 public:
  // Nothing when the runtime's worker threads cannot be created.
  static std::unique_ptr<Engine> create(const EngineConfig& config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Runs the start-up task (vocabulary, calculator) once and waits for it;
  // later calls return at once. Exchange rates come with the first line
  // that mentions a currency.
  void start();
  // The answer to one expression; nothing before start() has stored a
  // calculator, or when the expression has no result.
  std::optional<std::string> compute(const std::string& expression);

 private:
  explicit Engine(const EngineConfig& config);

  EngineConfig config_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::shared_ptr<remote::RemoteManager> remote_;
  struct Slot {
    Slot();
    ~Slot();
    std::mutex mutex;
    std::unique_ptr<Calculator> calculator;
    std::unique_ptr<engine::RatesLoader> rates;  // null: no downloads
  };
  // Every line goes through here, with the slot locked: it gets the rates
  // it needs before it is computed.
  static std::optional<std::string> compute_line(Slot& slot, const std::string& line, uint32_t precision);
  std::shared_ptr<Slot> calculator_;
  std::mutex started_mutex_;
  bool started_ = false;
};

}  // namespace ravix
