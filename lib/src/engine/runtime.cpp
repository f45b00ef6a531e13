#include "engine/runtime.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "log/log.h"

namespace ravix::engine {

std::unique_ptr<Runtime> Runtime::create(unsigned workers) {
  std::unique_ptr<Runtime> rt(new Runtime());
  rt->max_workers_ = std::max(1u, workers);
  // A worker counts as idle from its start until it takes a task, so a task
  // handed over before the thread is scheduled does not start another one.
  rt->idle_ = 1;
  try {
    rt->threads_.emplace_back([r = rt.get()] { r->work(); });
  } catch (const std::system_error& e) {
    log::error("ravix::engine", [&] { return std::string("starting the worker thread failed: ") + e.what(); });
    return nullptr;
  }
  return rt;
}

Runtime::~Runtime() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void Runtime::spawn(std::function<void()> task) {
  enqueue([task = std::move(task)]() -> std::function<void()> {
    task();
    return nullptr;
  });
}

void Runtime::enqueue(Task task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
    queued_.store(queue_.size(), std::memory_order_release);
    // Every worker busy: start another if the limit allows. When the thread
    // cannot be started, the task waits for a worker that is running.
    if (queue_.size() > idle_ && threads_.size() < max_workers_) {
      try {
        threads_.emplace_back([this] { work(); });
        ++idle_;
      } catch (const std::system_error& e) {
        log::error("ravix::engine", [&] { return std::string("starting another worker thread failed: ") + e.what(); });
      }
    }
  }
  ready_.notify_one();
}

void Runtime::linger() const {
  const auto until = std::chrono::steady_clock::now() + kSpin;
  while (queued_.load(std::memory_order_acquire) == 0 && !stopping_.load(std::memory_order_relaxed) &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::yield();
}

void Runtime::work() {
  while (true) {
    Task task;
    // The next task often follows at once: the caller sends it as soon as
    // it has the answer to the last one.
    linger();
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
      queued_.store(queue_.size(), std::memory_order_release);
      --idle_;
    }
    std::function<void()> publish = task();
    {
      std::lock_guard lock(mutex_);
      ++idle_;
    }
    if (publish) publish();
  }
}

}  // namespace ravix::engine
