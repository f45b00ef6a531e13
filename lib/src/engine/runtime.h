#pragma once
// A small executor: a fixed set of worker threads taking tasks from a queue.
// Results travel back over one-shot channels (std::future).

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
  // Nothing when the threads cannot be created.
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
  std::vector<std::thread> threads_;
};

}  // namespace ravix::engine
