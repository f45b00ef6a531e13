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
    auto task = std::make_shared<std::packaged_task<decltype(fn())()>>(std::move(fn));
    auto future = task->get_future();
    spawn([task] { (*task)(); });
    return future;
  }

 private:
  Runtime() = default;
  void work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  unsigned max_workers_ = 1;
  unsigned idle_ = 0;  // workers waiting for a task
  std::vector<std::thread> threads_;
};

}  // namespace ravix::engine
