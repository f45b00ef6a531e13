#include "ravix/engine.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/rates_loader.h"
#include "log/log.h"
#include "engine/runtime.h"
#include "engine/startup.h"
#include "ravix/calculator.h"
#include "remote/remote_manager.h"

namespace ravix {

namespace {
// A line of a computation that could not run (no calculator, a task that
// ended abnormally): an error with its reason, never a line that looks
// like a label.
LineResult unanswered(LineError why) {
  LineResult r;
  r.kind = ValueKind::Other;
  r.error = std::move(why);
  return r;
}

LineResult no_calculator() { return unanswered({ErrorKind::InternalFailure, "no calculator (start-up failed)"}); }

// What the exception in flight says, logged, as a line's reason.
LineError failure(std::string_view what_ran) {
  LineError why{ErrorKind::InternalFailure, "unknown exception"};
  try {
    throw;
  } catch (const std::bad_alloc&) {
    why = {ErrorKind::OutOfMemory, ""};
  } catch (const std::exception& e) {
    why.detail = e.what();
  } catch (...) {
  }
  log::error("ravix::engine", [&] { return std::string(what_ran) + " failed: " + why.message(); });
  return why;
}

// Start-up and one computation never run at the same time; two workers are
// plenty and keep process start cheap.
constexpr unsigned kWorkers = 2;
}  // namespace

Engine::Slot::Slot() = default;
Engine::Slot::~Slot() = default;

template <typename Fn>
auto Engine::call(Fn fn) -> decltype(fn()) {
  if (!runtime_) return fn();
  auto result = runtime_->run(std::move(fn));
  engine::Runtime::wait(result);
  return result.get();
}

Engine::Engine(const EngineConfig& config) : config_(config), calculator_(std::make_shared<Slot>()) {}

Engine::~Engine() {
  // Join the workers before the slot and the remote manager go away.
  runtime_.reset();
}

std::unique_ptr<Engine> Engine::create(const EngineConfig& config) {
  std::unique_ptr<Engine> engine(new Engine(config));
  if (config.worker_thread) {
    engine->runtime_ = engine::Runtime::create(kWorkers);
    if (!engine->runtime_) return nullptr;
  }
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
  call([input, slot] {
    engine::Started started;
    try {
      started = engine::start_up(input);
    } catch (...) {
      // A calculator that cannot be built leaves the slot empty: every
      // expression then answers "error" instead of taking the program down.
      failure("start-up");
      return;
    }
    std::lock_guard lock(slot->mutex);
    slot->calculator = std::move(started.calculator);
    slot->rates = std::move(started.rates);
  });
}

void Engine::compute_line(Slot& slot, Calculator::Session& session, const std::string& line, LineResult& out) {
  if (slot.rates) slot.rates->prepare(*slot.calculator, line, slot.interrupted);
  session.compute(line, out);
}

std::vector<VocabularyEntry> Engine::list(VocabularyKind kind) {
  std::shared_ptr<Slot> slot = calculator_;
  try {
    return call([slot, kind] {
      std::lock_guard lock(slot->mutex);
      return slot->calculator ? slot->calculator->list(kind) : std::vector<VocabularyEntry>{};
    });
  } catch (...) {
    failure("listing the vocabulary");
    return {};
  }
}

void Engine::interrupt() noexcept { calculator_->interrupted.store(true); }

std::optional<std::string> Engine::compute(const std::string& expression) {
  std::shared_ptr<Slot> slot = calculator_;
  const uint32_t precision = config_.precision;
  try {
    return call([slot, expression, precision]() -> std::optional<std::string> {
      std::lock_guard lock(slot->mutex);
      if (!slot->calculator) return std::nullopt;
      // Only the answer is given back: none of the details is made.
      std::unique_ptr<Calculator::Session> session = slot->calculator->open_session(precision, false);
      LineResult out;
      compute_line(*slot, *session, expression, out);
      return std::move(out.result);
    });
  } catch (...) {
    failure("a computation");
    return std::nullopt;
  }
}

Engine::Document::~Document() = default;

std::unique_ptr<Engine::Document> Engine::open_document() { return std::unique_ptr<Document>(new Document()); }

std::vector<LineResult> Engine::compute(Document& document, const std::vector<std::string>& lines) {
  std::shared_ptr<Slot> slot = calculator_;
  const uint32_t precision = config_.precision;
  const bool details = config_.line_details;
  auto answers = [slot, &document, &lines, precision, details] {
    std::vector<LineResult> results;
    results.reserve(lines.size());
    std::lock_guard lock(slot->mutex);
    if (slot->calculator && !document.session_) {
      document.session_ = slot->calculator->open_session(precision, details);
      document.session_->set_cancel_flag(&slot->interrupted);
    }
    for (const std::string& line : lines) {
      if (!slot->calculator) {
        results.push_back(no_calculator());
        continue;
      }
      // A line that fails outside the calculator's own guard (fetching
      // its rates, say) fails alone; the lines after it are computed. The
      // result is made where it is kept (the room is reserved above).
      LineResult& out = results.emplace_back();
      try {
        compute_line(*slot, *document.session_, line, out);
      } catch (...) {
        out = unanswered(failure("a line"));
      }
    }
    return results;
  };
  struct ClearInterrupt {
    Slot& slot;
    ~ClearInterrupt() { slot.interrupted.store(false); }
  } clear{*slot};
  try {
    return call(answers);
  } catch (...) {
    // The task itself failed (its results could not be kept): every line
    // says so.
    return std::vector<LineResult>(lines.size(), unanswered(failure("a batch of lines")));
  }
}

std::vector<std::string> Engine::completion_words(Document& document, bool vocabulary) {
  std::shared_ptr<Slot> slot = calculator_;
  const uint32_t precision = config_.precision;
  const bool details = config_.line_details;
  try {
    return call([slot, &document, vocabulary, precision, details] {
      std::vector<std::string> out;
      std::lock_guard lock(slot->mutex);
      if (!slot->calculator) return out;
      if (!document.session_) {
        document.session_ = slot->calculator->open_session(precision, details);
        document.session_->set_cancel_flag(&slot->interrupted);
      }
      out = document.session_->variable_names();
      if (vocabulary) {
        std::vector<std::string> more = slot->calculator->vocabulary();
        out.insert(out.end(), more.begin(), more.end());
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
      }
      return out;
    });
  } catch (...) {
    failure("collecting completion words");
    return {};
  }
}

}  // namespace ravix
