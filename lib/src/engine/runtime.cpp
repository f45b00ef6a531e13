#include "engine/runtime.h"

#include <system_error>

namespace ravix::engine {

std::unique_ptr<Runtime> Runtime::create(unsigned workers) {
  std::unique_ptr<Runtime> rt(new Runtime());
  try {
    for (unsigned i = 0; i < workers; ++i) rt->threads_.emplace_back([r = rt.get()] { r->work(); });
  } catch (const std::system_error&) {
    return nullptr;  // the destructor joins the threads already started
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
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  ready_.notify_one();
}

void Runtime::work() {
  while (true) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}

}  // namespace ravix::engine
