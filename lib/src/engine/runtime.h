#pragma once
// A small executor: up to a fixed number of worker threads taking tasks from
// a queue. Results travel back over one-shot channels (std::future).
//
// One worker starts with the runtime; the others only when a task arrives
// while every worker is busy. A command-line run hands over one task at a
// time and never pays for starting the second thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace ravix::engine {

class Runtime {
 public:
  // At most `workers` threads; nothing when the first cannot be created.
  static std::unique_ptr<Runtime> create(unsigned workers);
  ~Runtime();

  void spawn(std::function<void()> task);

  // Runs `fn` on a worker and hands its result back. An exception escaping
  // `fn` closes the channel: the future then holds that exception.
  template <typename Fn>
  auto run(Fn fn) -> std::future<decltype(fn())> {
    using Result = decltype(fn());
    auto promise = std::make_shared<std::promise<Result>>();
    auto future = promise->get_future();
    // The outcome is handed back only once the worker counts as idle again:
    // a caller that sends its next task the moment it has the answer (the
    // command line does) then finds the worker free instead of starting
    // another thread.
    enqueue([promise, fn = std::move(fn)]() mutable -> std::function<void()> {
      try {
        if constexpr (std::is_void_v<Result>) {
          fn();
          return [promise] { promise->set_value(); };
        } else {
          auto value = std::make_shared<Result>(fn());
          return [promise, value] { promise->set_value(std::move(*value)); };
        }
      } catch (...) {
        return [promise, error = std::current_exception()] { promise->set_exception(error); };
      }
    });
    return future;
  }

 private:
  Runtime() = default;
  // A task returns what makes its outcome visible (or nothing to do).
  using Task = std::function<std::function<void()>()>;
  void enqueue(Task task);
  void work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Task> queue_;
  bool stopping_ = false;
  unsigned max_workers_ = 1;
  unsigned idle_ = 0;  // workers waiting for a task
  std::vector<std::thread> threads_;
};

}  // namespace ravix::engine
