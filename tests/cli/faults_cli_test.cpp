// Broken downloads and a tampered disk cache, as a user meets them: in every
// case ravix-cli still answers, exits 0, writes only into its own cache
// directory and never leaves part of a document there. Only a usable
// document is cached; a failure is remembered beside it instead.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <regex>
#include <thread>

#include "remote/document.h"
#include "support/https_server.h"
#include "support/run_cli.h"

namespace ravix::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRates = R"({"rates": {"USD": 1, "EUR": 0.5}})";
constexpr const char* kFifteenEuros = "\xE2\x82\xAC 15.0\n";
// Without rates a conversion between currencies is an error (no exchange
// rates): leaving the dollars as they were would be a wrong answer in euros.
constexpr const char* kNoRates = "error\n";

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Every entry below `root` (symlinks not followed) with its kind, owner,
// mode and, for files, content: any change by a run shows up.
std::map<std::string, std::string> tree(const std::string& root, const std::string& skip = "") {
  std::map<std::string, std::string> entries;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string path = it->path().string();
    if (!skip.empty() && (path == skip || path.rfind(skip + "/", 0) == 0)) {
      if (it->is_directory() && !it->is_symlink()) it.disable_recursion_pending();
      continue;
    }
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;
    std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid);
    if (S_ISREG(st.st_mode)) what += " " + read_file(path);
    if (S_ISLNK(st.st_mode)) what += " -> " + fs::read_symlink(path).string();
    entries[path.substr(root.size())] = what;
  }
  return entries;
}

class FaultCliTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new HttpsServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(server_->ok()) << "the local HTTPS server did not start";
    fresh_dirs();
  }
  void fresh_dirs() {
    temp_ = make_temp_dir();
    home_ = make_temp_dir();
  }

  std::map<std::string, std::string> env(const std::map<std::string, std::string>& extra = {}) const {
    auto e = server_->cli_env();
    e["TMPDIR"] = temp_;
    e["HOME"] = home_;
    e["RAVIX_CRYPTO_URL"] = "";
    for (const auto& [k, v] : extra) e[k] = v;
    return e;
  }
  std::string cache_dir() const { return temp_ + "/ravix-" + std::to_string(::getuid()); }
  // Where the rates from the server are cached.
  static std::string rates_name() { return remote::Document::at(server_->url("/rates"), "rates").cache_name; }

  // The cache directory holds exactly `expected` (name → content), each a
  // regular file: no temporary file, no half document. Names are given
  // without the address's hash ("rates", "rates.failed"); a remembered
  // failure is compared as kFailed (its text is libcurl's).
  void expect_cache(const std::map<std::string, std::string>& expected, const std::string& what) const {
    static const std::regex hash("-[0-9a-f]{8}(\\.failed)?$");
    std::map<std::string, std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(cache_dir(), ec)) {
      std::string name = entry.path().filename().string();
      EXPECT_TRUE(entry.is_regular_file() && !entry.is_symlink()) << what << ": " << name << " is no plain file";
      std::string content = read_file(entry.path().string());
      std::string plain = std::regex_replace(name, hash, "$1");
      if (plain.ends_with(".failed") && !content.empty()) content = kFailed;
      found[plain] = content;
    }
    EXPECT_EQ(found, expected) << what;
  }
  static constexpr const char* kFailed = "(a failure, with its reason)";

  static HttpsServer* server_;
  std::string temp_;
  std::string home_;
};

HttpsServer* FaultCliTest::server_ = nullptr;

TEST_F(FaultCliTest, BrokenDownloadsLeaveTheCalculatorWorking) {
  const std::string latin1_words = "\"EUR.variants\" = \"G\xFClden\";\n";
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> headers;
    std::map<std::string, std::string> env;
    std::vector<std::string> args;  // before the expression
    std::string expression;
    std::string out;
    // The cache afterwards: a usable document is kept whole, anything else
    // is a failed download.
    std::map<std::string, std::string> cached;
  };
  const std::string missing_ca = temp_ + "/no-such-ca.pem";
  const std::map<std::string, std::string> kFailedRates = {{"rates.failed", kFailed}};
  std::string many_codes = R"({"rates": {"USD": 1, "EUR": 0.5)";
  for (int i = 0; i < 2000; ++i) many_codes += ", \"X" + std::to_string(i) + "\": 1";
  many_codes += "}}";
  std::string oversized = R"({"rates": {"USD": 1, "EUR": 0.5}, "padding": ")" + std::string(size_t{1} << 20, 'x') + "\"}";
  const Case cases[] = {
      {"connection refused", kRates, {}, {{"RAVIX_RATES_URL", refused_url("/rates")}}, {}, "30 USD in EUR",
       kNoRates, kFailedRates},
      {"reset in the middle of the body", kRates, {"X-Reset-After: 12"}, {}, {}, "30 USD in EUR", kNoRates,
       kFailedRates},
      {"another CA bundle", kRates, {}, {{"SSL_CERT_FILE", "/etc/ssl/certs/ca-certificates.crt"}}, {},
       "30 USD in EUR", kNoRates, kFailedRates},
      {"SSL_CERT_FILE unset", kRates, {}, {{"SSL_CERT_FILE", ""}}, {}, "30 USD in EUR", kNoRates, kFailedRates},
      {"SSL_CERT_FILE missing", kRates, {}, {{"SSL_CERT_FILE", missing_ca}}, {}, "30 USD in EUR", kNoRates,
       kFailedRates},
      {"one byte a second", kRates, {"X-Trickle: 3"}, {}, {}, "30 USD in EUR", kFifteenEuros, {{"rates", kRates}}},
      {"truncated JSON", R"({"rates": {"USD": 1, "EUR": 0.5)", {}, {}, {}, "30 USD in EUR", kNoRates,
       kFailedRates},
      {"HTML instead of JSON (a captive portal)", "<html>maintenance</html>", {"Content-Type: text/html"}, {}, {},
       "30 USD in EUR", kNoRates, kFailedRates},
      {"an empty body", "", {}, {}, {}, "30 USD in EUR", kNoRates, kFailedRates},
      {"random bytes", std::string("\x8f\x00\xff{\"rates\"\x01", 11), {}, {}, {}, "30 USD in EUR", kNoRates,
       kFailedRates},
      {"rates as strings", R"({"rates": {"USD": "1", "EUR": "0.5"}})", {}, {}, {}, "30 USD in EUR", kNoRates,
       kFailedRates},
      {"rates not an object", R"({"rates": [1, 0.5]})", {}, {}, {}, "30 USD in EUR", kNoRates, kFailedRates},
      // The JSON reader refuses a number beyond double as a malformed document.
      {"a rate out of range", R"({"rates": {"USD": 1, "EUR": 1e999}})", {}, {}, {}, "30 USD in EUR", kNoRates,
       kFailedRates},
      {"NaN rates", R"({"rates": {"USD": NaN, "EUR": NaN}})", {}, {}, {}, "30 USD in EUR", kNoRates, kFailedRates},
      {"no usable rate: zero and negative", R"({"rates": {"USD": 0, "EUR": -0.92}})", {}, {}, {}, "30 USD in EUR",
       kNoRates, kFailedRates},
      // The usable rate makes it a document; the others are dropped, so EUR
      // has no rate and nothing is priced at 0 or below: no exchange rates.
      {"a negative rate among good ones", R"({"rates": {"USD": 1, "EUR": -0.92, "GBP": 0}})", {}, {}, {},
       "30 USD in EUR", kNoRates, {{"rates", R"({"rates": {"USD": 1, "EUR": -0.92, "GBP": 0}})"}}},
      {"too many codes", many_codes, {}, {}, {}, "30 USD in EUR", kNoRates, kFailedRates},
      {"over 1 MiB", oversized, {}, {}, {}, "30 USD in EUR", kNoRates, kFailedRates},
      // "G\xFClden" in Latin-1 is "Gülden"; the cache keeps UTF-8.
      {"vocabulary in Latin-1", kRates, {}, {}, {"--locale", "latin1"}, "30 USD in G\xC3\xBClden", kFifteenEuros,
       {{"rates", kRates}, {"latin1.strings", "\"EUR.variants\" = \"G\xC3\xBClden\";\n"}}},
      // A vocabulary file is one with an entry at least.
      {"a vocabulary file without entries", kRates, {}, {}, {"--locale", "none"}, "30 USD in EUR", kFifteenEuros,
       {{"rates", kRates}, {"none.strings.failed", kFailed}}},
  };
  server_->put("latin1.strings", latin1_words, 200, {"Content-Type: text/plain; charset=iso-8859-1"});
  server_->put("none.strings", "/* nothing but a comment */\n");
  for (const Case& c : cases) {
    fresh_dirs();
    server_->put("rates", c.body, 200, c.headers);
    auto e = env(c.env);
    for (const auto& [expression, out] : {std::pair<std::string, std::string>{"1 + 1", "2\n"}, {c.expression, c.out}}) {
      std::vector<std::string> args = c.args;
      args.push_back(expression);
      CliRun run = run_cli(args, e);
      EXPECT_EQ(run.status, 0) << c.what << ": " << expression;
      EXPECT_EQ(run.out, out) << c.what << ": " << expression;
    }
    expect_cache(c.cached, c.what);
    EXPECT_EQ(tree(temp_, cache_dir()), (std::map<std::string, std::string>{})) << c.what;
    EXPECT_EQ(tree(home_), (std::map<std::string, std::string>{})) << c.what;
  }
}

TEST_F(FaultCliTest, AnUntrustworthyCacheIsNeitherFollowedNorWritten) {
  server_->put("rates", kRates);
  const std::string other_rates = R"({"rates": {"USD": 1, "EUR": 0.25}})";
  struct Case {
    const char* what;
    std::function<void(const std::string& dir, const std::string& outside)> prepare;
    // A refused directory is left exactly as it was; a usable one ends
    // holding the downloaded document.
    bool usable;
  };
  const Case cases[] = {
      {"the directory is a symlink",
       [](const std::string& dir, const std::string& outside) { fs::create_directory_symlink(outside, dir); }, false},
      {"the directory is open to others (0777)",
       [](const std::string& dir, const std::string&) {
         fs::create_directory(dir);
         fs::permissions(dir, fs::perms::all);
       },
       false},
      {"the directory belongs to nobody",
       [](const std::string& dir, const std::string&) {
         fs::create_directory(dir);
         fs::permissions(dir, fs::perms::owner_all);
         ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
       },
       false},
      {"the file is a symlink to another document",
       [&](const std::string& dir, const std::string& outside) {
         fs::create_directory(dir);
         fs::permissions(dir, fs::perms::owner_all);
         write_file(outside + "/rates", other_rates);
         fs::create_symlink(outside + "/rates", dir + "/" + rates_name());
       },
       true},
      {"the file is a symlink to a directory",
       [](const std::string& dir, const std::string& outside) {
         fs::create_directory(dir);
         fs::permissions(dir, fs::perms::owner_all);
         fs::create_directory_symlink(outside, dir + "/" + rates_name());
       },
       true},
  };
  for (const Case& c : cases) {
    fresh_dirs();
    std::string outside = temp_ + "/outside";
    fs::create_directory(outside);
    c.prepare(cache_dir(), outside);
    if (::testing::Test::HasFatalFailure()) return;
    // Everything but a usable cache directory must stay as it is.
    auto before = tree(temp_, c.usable ? cache_dir() : "");
    CliRun run = run_cli({"30 USD in EUR"}, env());
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.out, kFifteenEuros) << c.what << " (the download, not another file)";
    EXPECT_EQ(tree(temp_, c.usable ? cache_dir() : ""), before) << c.what;
    if (c.usable) expect_cache({{"rates", kRates}}, c.what);
    EXPECT_EQ(tree(home_), (std::map<std::string, std::string>{})) << c.what;
  }
}

TEST_F(FaultCliTest, AFifoInPlaceOfTheCacheFileDoesNotBlockTheRun) {
  server_->put("rates", kRates);
  fs::create_directory(cache_dir());
  fs::permissions(cache_dir(), fs::perms::owner_all);
  std::string fifo = cache_dir() + "/" + rates_name();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  // Should the run block opening the FIFO, a writer opening it is what lets
  // it go on, so that this test ends either way.
  std::mutex mutex;
  std::condition_variable done_cv;
  bool done = false, had_to_unblock = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (done_cv.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) return;
    int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    had_to_unblock = fd >= 0;
    if (fd >= 0) ::close(fd);
  });
  CliRun run = run_cli({"30 USD in EUR"}, env());
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  done_cv.notify_one();
  watchdog.join();
  EXPECT_FALSE(had_to_unblock) << "the run blocked opening the FIFO";
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kFifteenEuros);
  expect_cache({{"rates", kRates}}, "after a FIFO");
}

TEST_F(FaultCliTest, ConcurrentRunsShareOneCompleteCacheFile) {
  // The trickle holds all eight downloads open at once, so their writes race.
  server_->put("rates", kRates, 200, {"X-Trickle: 2"});
  auto e = env();
  std::vector<CliRun> runs(8);
  std::vector<std::thread> threads;
  for (CliRun& run : runs) threads.emplace_back([&run, &e] { run = run_cli({"30 USD in EUR"}, e); });
  for (std::thread& t : threads) t.join();
  for (const CliRun& run : runs) {
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kFifteenEuros);
  }
  expect_cache({{"rates", kRates}}, "after eight concurrent runs");
  EXPECT_EQ(tree(temp_, cache_dir()), (std::map<std::string, std::string>{}));
}

}  // namespace
}  // namespace ravix::testing
