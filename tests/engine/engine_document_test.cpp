/*
 * Tests an engine's documents, each test run twice through the bool parameter: once with a worker
 * thread of the engine's own and once computing on the caller's thread. SetUp blanks the three
 * address variables, counts the process's threads and only then creates the engine. TearDown
 * destroys the engine and restores the variables. The tests check that nothing is answered before
 * start(), that the batches of one document share variables and the running sum, and that
 * interrupt() fails one call's lines while leaving the variables as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "ravix/engine.h"

namespace ravix {
namespace {

// Each entry under /proc/self/task is one thread of this process, so the entry count is the thread
// count; it is compared with the count taken before the engine was made.
size_t threads_of_this_process() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

// With a worker thread of the engine's own, and on the caller's thread.
class EngineDocumentTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // No downloads: the engine starts from its built-in vocabulary.
    for (const char* name : kAddresses) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      ::setenv(name, "", 1);
    }
    // This count is taken before the engine exists, so a worker thread the engine starts later
    // shows up as a higher count.
    threads_before_ = threads_of_this_process();
    EngineConfig config;
    config.worker_thread = GetParam();
    engine_ = Engine::create(config);
    ASSERT_NE(engine_, nullptr);
  }
  void TearDown() override {
    engine_.reset();
    // Names that had a value get it back, and names that were unset before are unset again rather
    // than left as empty strings.
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) ::setenv(kAddresses[i], saved_[i]->c_str(), 1);
      else ::unsetenv(kAddresses[i]);
    }
  }

  // Keeps only each line's result, so a whole batch can be compared with one initializer list; a
  // line that failed shows as nullopt.
  static std::vector<std::optional<std::string>> answers(const std::vector<LineResult>& results) {
    std::vector<std::optional<std::string>> out;
    for (const LineResult& r : results) out.push_back(r.result);
    return out;
  }

  static constexpr const char* kAddresses[] = {"RAVIX_RATES_URL", "RAVIX_CRYPTO_URL", "RAVIX_LOCALES_URL"};
  std::vector<std::optional<std::string>> saved_;
  std::unique_ptr<Engine> engine_;
  size_t threads_before_ = 0;
};

// Gives the two runs of each test readable names in the test output, taken from the bool
// parameter.
INSTANTIATE_TEST_SUITE_P(Threads, EngineDocumentTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OnAWorker" : "OnTheCallersThread";
                         });

TEST_P(EngineDocumentTest, BeforeStartEveryLineIsUnanswered) {
  auto document = engine_->open_document();
  const std::vector<LineResult> results = engine_->compute(*document, {"1 + 1", "2"});
  ASSERT_EQ(results.size(), 2u);
  for (const LineResult& r : results) {
    EXPECT_FALSE(r.result);
    EXPECT_TRUE(r.error);
  }
  EXPECT_TRUE(engine_->completion_words(*document, true).empty());
}

TEST_P(EngineDocumentTest, BatchesOfOneDocumentShareVariablesAndTotals) {
  engine_->start();
  auto document = engine_->open_document();
  using Answers = std::vector<std::optional<std::string>>;
  EXPECT_EQ(answers(engine_->compute(*document, {"price = 4", "price * 2"})), (Answers{"4", "8"}));
  EXPECT_EQ(answers(engine_->compute(*document, {})), Answers{});
  // sum is 17 because it adds the answers of this document's earlier lines across both batches: 4
  // + 8 + 5.
  EXPECT_EQ(answers(engine_->compute(*document, {"price + 1", "sum"})), (Answers{"5", "17"}));
  // Another document starts afresh; a lone expression sees no document's variables.
  auto other = engine_->open_document();
  EXPECT_EQ(answers(engine_->compute(*other, {"price"})), (Answers{std::nullopt}));
  EXPECT_EQ(engine_->compute("price"), std::nullopt);

  const std::vector<std::string> words = engine_->completion_words(*document, true);
  // binary_search only works on a sorted range, so these checks also hold completion_words to
  // sorted output; with true the list takes in units and functions such as km and sqrt.
  for (const char* word : {"price", "sum", "km", "sqrt"})
    EXPECT_TRUE(std::binary_search(words.begin(), words.end(), word)) << word;
  // With false only names the document defined come back, so price is found and the unit km is
  // not.
  const std::vector<std::string> names = engine_->completion_words(*document, false);
  EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "price"));
  EXPECT_FALSE(std::binary_search(names.begin(), names.end(), "km"));
}

TEST_P(EngineDocumentTest, AnInterruptStopsTheLinesOfOneCallWhereverTheyRun) {
  engine_->start();
  auto document = engine_->open_document();
  engine_->compute(*document, {"x = 2"});
  // The interrupt is raised while no call runs, so every line of the next call stops; "x = 3"
  // never assigns, which the later read of x as 2 confirms.
  engine_->interrupt();
  const std::vector<LineResult> stopped = engine_->compute(*document, {"x = 3", "x + 1"});
  for (const LineResult& r : stopped) {
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->kind, ErrorKind::Interrupted);
  }
  // The flag is cleared when the call returns; the variables are as they were.
  EXPECT_EQ(answers(engine_->compute(*document, {"x"})), (std::vector<std::optional<std::string>>{"2"}));
  // Only the engine that was asked for one starts a thread.
  if (GetParam()) {
    EXPECT_GT(threads_of_this_process(), threads_before_);
  } else {
    EXPECT_EQ(threads_of_this_process(), threads_before_);
  }
}

}  // namespace
}  // namespace ravix
