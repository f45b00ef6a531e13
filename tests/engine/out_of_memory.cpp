// A computation that runs out of memory, made to happen on purpose: this
// program replaces the allocator with one that refuses any single block
// from a given size on. It is a program of its own because that
// replacement holds for every test in it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "ravix/engine.h"

namespace {
std::atomic<size_t> refuse_from{SIZE_MAX};
}  // namespace

void* operator new(size_t size) {
  if (size >= refuse_from.load(std::memory_order_relaxed)) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace ravix {
namespace {

std::string joined(const std::vector<HighlightSegment>& segments) {
  std::string out;
  for (const HighlightSegment& s : segments) out += s.text;
  return out;
}

TEST(OutOfMemoryTest, ALineWithoutMemoryFailsAloneAndSaysWhy) {
  for (const char* url : {"RAVIX_RATES_URL", "RAVIX_CRYPTO_URL", "RAVIX_LOCALES_URL"}) ::setenv(url, "", 1);
  std::unique_ptr<Engine> engine = Engine::create(EngineConfig{});
  ASSERT_TRUE(engine);
  engine->start();
  std::unique_ptr<Engine::Document> document = engine->open_document();

  // Within the work limit, but its tokens need blocks of megabytes.
  std::string heavy;
  for (int i = 0; i < 30000; ++i) heavy += "1+";
  heavy += "1";
  const std::string deep = std::string(900, '(') + "1" + std::string(900, ')');
  const std::vector<std::string> lines = {"price = 2", heavy, "price * 3", deep, heavy};

  refuse_from = size_t{1} << 20;
  const std::vector<LineResult> results = engine->compute(*document, lines);
  refuse_from = SIZE_MAX;

  ASSERT_EQ(results.size(), lines.size());
  EXPECT_EQ(results[0].result, "2");
  for (size_t i : {size_t{1}, size_t{4}}) {
    const LineResult& failed = results[i];
    EXPECT_FALSE(failed.result);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->kind, ErrorKind::OutOfMemory);
    EXPECT_EQ(failed.error->message(), "out of memory");
    EXPECT_EQ(failed.kind, ValueKind::Other) << "an error, never a label";
    EXPECT_EQ(joined(failed.segments), heavy);
  }
  // The lines after a failure are computed, with the variables as they
  // were and the nesting depth back where a line starts.
  EXPECT_EQ(results[2].result, "6");
  EXPECT_EQ(results[3].result, "1");
  // With memory again the same line reaches the work limits instead.
  const std::vector<LineResult> again = engine->compute(*document, {heavy, "price"});
  ASSERT_TRUE(again[0].error);
  EXPECT_NE(again[0].error->kind, ErrorKind::OutOfMemory);
  EXPECT_EQ(again[1].result, "2");
}

}  // namespace
}  // namespace ravix
