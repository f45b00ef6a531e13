#pragma once
// A small executor: up to a fixed number of worker threads taking tasks from
// a queue. Results travel back over one-shot channels (std::future).
//
// One worker starts with the runtime; the others only when a task arrives
// while every worker is busy. A command-line run hands over one task at a
// time and never pays for starting the second thread.

#include <atomic>
#include <chrono>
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

  // Blocks until the future is ready. It looks for the result a short while
  // before sleeping: on a machine whose other cores sit idle, waking a
  // sleeping thread takes longer than most tasks here run.
  template <typename T>
  static void wait(const std::future<T>& future) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    while (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      if (std::chrono::steady_clock::now() >= until) {
        future.wait();
        return;
      }
      std::this_thread::yield();
    }
  }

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
  // Gives a task that arrives soon a worker that is still awake.
  void linger() const;

  // How long a waiting thread stays awake: well above what handing over a
  // task takes, far below anything a person notices.
  static constexpr std::chrono::microseconds kSpin{2000};

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Task> queue_;
  std::atomic<size_t> queued_{0};  // queue_.size(), readable without the lock
  std::atomic<bool> stopping_{false};  // written under the lock, read without it while lingering
  unsigned max_workers_ = 1;
  unsigned idle_ = 0;  // workers waiting for a task
  std::vector<std::thread> threads_;
};

}  // namespace ravix::engine
