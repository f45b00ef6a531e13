#pragma once
// The facade a host talks to: start once, then compute expressions.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ravix/calculator.h"

namespace ravix {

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
  // Computes on a worker thread of the engine's own. Without it every call
  // computes on the caller's thread and no thread is started: what a host
  // that waits for each answer anyway (the command line) wants.
  bool worker_thread = true;
  // A document's results carry the details only machine output reads
  // (ComputeRequest::details). The command line asks for them only for
  // JSON Lines.
  bool line_details = true;
};

class Engine {
 public:
  // Nothing when the runtime's worker threads (if asked for) cannot be
  // created.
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

  // The lines of one document or interactive session: computed in order,
  // sharing variables and running totals. Must not outlive its engine.
  class Document {
   public:
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

   private:
    friend class Engine;
    Document() = default;
    // Made on the first line, once the calculator is there.
    std::unique_ptr<Calculator::Session> session_;
  };
  std::unique_ptr<Document> open_document();
  // The results of the next lines of a document, in order (one for each
  // line; every one absent-valued with an error before start()). With a
  // worker all the lines go to it as one task: handing over a task costs
  // more than computing most lines.
  std::vector<LineResult> compute(Document& document, const std::vector<std::string>& lines);
  // Completion words: the document's variable names, and with `vocabulary`
  // the calculator's words too (Calculator::vocabulary). Sorted, each once.
  std::vector<std::string> completion_words(Document& document, bool vocabulary);

  // What the calculator knows (Calculator::list); empty before start().
  std::vector<VocabularyEntry> list(VocabularyKind kind);

  // Stops the lines being computed (Ctrl-C): the line at work answers an
  // `interrupted` error within a few milliseconds, as do the lines after it
  // in the same compute call; a wait for exchange rates ends too. The
  // document keeps its variables. Safe to call from a signal handler: it
  // only stores to a lock-free flag, which the next compute call clears
  // when it returns.
  void interrupt() noexcept;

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
    std::atomic<bool> interrupted{false};
    static_assert(std::atomic<bool>::is_always_lock_free);  // set from signal handlers
  };
  // Runs `fn` on the worker, or here without one, and waits for its result.
  template <typename Fn>
  auto call(Fn fn) -> decltype(fn());
  // Every line of every run passes here: with the slot locked
  // and its calculator present. A line that mentions a currency gets the
  // rates it needs before it is computed. Into `out`, which is empty.
  static void compute_line(Slot& slot, Calculator::Session& session, const std::string& line, LineResult& out);
  std::shared_ptr<Slot> calculator_;
  std::mutex started_mutex_;
  bool started_ = false;
};

}  // namespace ravix
