#include "engine/runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace ravix::engine {
namespace {

using namespace std::chrono_literals;

TEST(Runtime, RunsTasksAndHandsBackResultsAndExceptions) {
  auto rt = Runtime::create(2);
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->run([] { return 6 * 7; }).get(), 42);
  auto failing = rt->run([]() -> int { throw std::runtime_error("boom"); });
  EXPECT_THROW(failing.get(), std::runtime_error);
  // Many tasks, one after the other and all at once.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(rt->run([i] { return i; }).get(), i);
  std::vector<std::future<int>> all;
  for (int i = 0; i < 100; ++i) all.push_back(rt->run([i] { return i * 2; }));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(all[static_cast<size_t>(i)].get(), i * 2);
}

// The second worker starts when a task arrives while the first is busy: a
// task that waits for a later one must not wait forever.
TEST(Runtime, StartsAnotherWorkerWhenAllAreBusy) {
  auto rt = Runtime::create(2);
  ASSERT_NE(rt, nullptr);
  std::promise<void> second_ran;
  auto waited = second_ran.get_future();
  auto first = rt->run([&] { return waited.wait_for(10s) == std::future_status::ready; });
  auto second = rt->run([&] { second_ran.set_value(); });
  EXPECT_TRUE(first.get());
  second.get();
}

// Tasks handed over one after the other, each once the previous answer is
// in, all run on the first worker: the worker is free again before its
// answer arrives, so no second thread is started for them.
TEST(Runtime, TasksInTurnShareOneWorker) {
  auto rt = Runtime::create(2);
  ASSERT_NE(rt, nullptr);
  const std::thread::id first = rt->run([] { return std::this_thread::get_id(); }).get();
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(rt->run([] { return std::this_thread::get_id(); }).get(), first) << i;
    rt->run([] {}).get();
  }
}

// Waiting looks for the result a while and then sleeps: results that come
// at once, during the look and long after it all arrive.
TEST(Runtime, WaitReturnsOnceTheResultIsThere) {
  auto rt = Runtime::create(2);
  ASSERT_NE(rt, nullptr);
  for (auto delay : {0ms, 1ms, 30ms}) {
    auto result = rt->run([delay] {
      std::this_thread::sleep_for(delay);
      return delay.count();
    });
    Runtime::wait(result);
    ASSERT_EQ(result.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(result.get(), delay.count());
  }
}

// With one worker allowed, tasks still all run, in turn.
TEST(Runtime, OneWorkerRunsTasksInTurn) {
  auto rt = Runtime::create(1);
  ASSERT_NE(rt, nullptr);
  int order = 0;
  auto a = rt->run([&] {
    std::this_thread::sleep_for(10ms);
    return ++order;
  });
  auto b = rt->run([&] { return ++order; });
  EXPECT_EQ(a.get(), 1);
  EXPECT_EQ(b.get(), 2);
}

}  // namespace
}  // namespace ravix::engine
