#include "ravix/engine.h"

#include <algorithm>
#include <thread>

#include "engine/rates_loader.h"
#include "engine/runtime.h"
#include "engine/startup.h"
#include "ravix/calculator.h"
#include "remote/remote_manager.h"

namespace ravix {

namespace {
// Start-up and one computation never run at the same time; two workers are
// plenty and keep process start cheap.
constexpr unsigned kWorkers = 2;
}  // namespace

Engine::Slot::Slot() = default;
Engine::Slot::~Slot() = default;

Engine::Engine(const EngineConfig& config) : config_(config), calculator_(std::make_shared<Slot>()) {}

Engine::~Engine() {
  // Join the workers before the slot and the remote manager go away.
  runtime_.reset();
}

std::unique_ptr<Engine> Engine::create(const EngineConfig& config) {
  std::unique_ptr<Engine> engine(new Engine(config));
  engine->runtime_ = engine::Runtime::create(kWorkers);
  if (!engine->runtime_) return nullptr;
  engine->remote_ = std::make_shared<remote::RemoteManager>(config.cache_ttl, remote::RemoteOptions::from_env());
  return engine;
}

void Engine::start() {
  engine::StartupInput input{config_.locale, config_.cache_ttl, config_.locale_cache_ttl, remote_};
  std::shared_ptr<Slot> slot = calculator_;
  {
    std::lock_guard lock(started_mutex_);
    if (started_) return;
    started_ = true;
  }
  auto done = runtime_->run([input, slot] {
    engine::Started started;
    try {
      started = engine::start_up(input);
    } catch (...) {
      // A calculator that cannot be built leaves the slot empty: every
      // expression then answers "error" instead of taking the program down.
      return;
    }
    std::lock_guard lock(slot->mutex);
    slot->calculator = std::move(started.calculator);
    slot->rates = std::move(started.rates);
  });
  engine::Runtime::wait(done);
}

std::optional<std::string> Engine::compute(const std::string& expression) {
  std::shared_ptr<Slot> slot = calculator_;
  const uint32_t precision = config_.precision;
  auto answer = runtime_->run([slot, expression, precision]() -> std::optional<std::string> {
    std::lock_guard lock(slot->mutex);
    return compute_line(*slot, expression, precision);
  });
  try {
    engine::Runtime::wait(answer);
    return answer.get();
  } catch (...) {
    return std::nullopt;  // the computation ended abnormally
  }
}

std::optional<std::string> Engine::compute_line(Slot& slot, const std::string& line, uint32_t precision) {
  if (!slot.calculator) return std::nullopt;
  if (slot.rates) slot.rates->prepare(*slot.calculator, line);
  ComputeRequest request{{line}, precision};
  std::vector<LineResult> results = slot.calculator->compute(request);
  if (results.empty() || !results.front().result) return std::nullopt;
  return results.front().result;
}

}  // namespace ravix
