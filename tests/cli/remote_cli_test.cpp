// Downloads and the disk cache as a user sees them: ravix-cli against a
// local HTTPS server, with the cache in a private TMPDIR.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>

#include "support/https_server.h"
#include "support/run_cli.h"

namespace ravix::testing {
namespace {

namespace fs = std::filesystem;

void set_age(const std::string& file, std::chrono::seconds age) {
  fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

std::string rates_with_eur(const char* eur) { return std::string(R"({"rates": {"USD": 1, "EUR": )") + eur + "}}"; }

constexpr const char* kGermanWords = "\"EUR.format\" = \"%@ Euronen\";\n\"EUR.variants\" = \"Taler\";\n";

class RemoteCliTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new HttpsServer();
    server_->put("rates", rates_with_eur("0.92"));
    server_->put("de.strings", kGermanWords);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(server_->ok()) << "the local HTTPS server did not start";
    temp_ = make_temp_dir();
  }

  // The server's environment with this test's own cache and no crypto.
  std::map<std::string, std::string> env(std::map<std::string, std::string> extra = {}) const {
    auto e = server_->cli_env();
    e["TMPDIR"] = temp_;
    e["RAVIX_CRYPTO_URL"] = "";
    for (auto& [k, v] : extra) e[k] = v;
    return e;
  }
  std::string cache_file(const std::string& name) const {
    return temp_ + "/ravix-" + std::to_string(getuid()) + "/" + name;
  }

  static HttpsServer* server_;
  std::string temp_;
};

HttpsServer* RemoteCliTest::server_ = nullptr;

TEST_F(RemoteCliTest, TheCacheIsUsedWithinItsAgeAndRefetchedAfterIt) {
  using std::chrono::seconds;
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> prepare;
    std::vector<std::string> args;
    bool refetched;
  };
  const Case cases[] = {
      {"a fresh file", [](const std::string&) {}, {}, false},
      {"3599 seconds old", [](const std::string& f) { set_age(f, seconds(3599)); }, {}, false},
      {"3600 seconds old", [](const std::string& f) { set_age(f, seconds(3600)); }, {}, true},
      {"dated in the future", [](const std::string& f) { set_age(f, seconds(-120)); }, {}, true},
      {"not UTF-8", [](const std::string& f) { std::ofstream(f) << "{\"rates\": {\"\xFF\": 1}}"; }, {}, true},
      {"--no-cache", [](const std::string&) {}, {"--no-cache"}, true},
  };
  int index = 0;
  for (const Case& c : cases) {
    temp_ = make_temp_dir();
    std::string doc = "rates-" + std::to_string(index++);
    server_->put(doc, rates_with_eur("0.92"));
    auto e = env({{"RAVIX_RATES_URL", server_->url("/" + doc)}});
    ASSERT_EQ(calc("30 USD in EUR", e), "\xE2\x82\xAC 27.60") << c.what;
    ASSERT_TRUE(fs::exists(cache_file("rates"))) << c.what;
    server_->put(doc, rates_with_eur("0.5"));
    c.prepare(cache_file("rates"));
    std::vector<std::string> args = c.args;
    args.push_back("30 USD in EUR");
    CliRun run = run_cli(args, e);
    EXPECT_EQ(run.out, c.refetched ? "\xE2\x82\xAC 15.0\n" : "\xE2\x82\xAC 27.60\n") << c.what;
    EXPECT_EQ(server_->requests_for("/" + doc), c.refetched ? 2 : 1) << c.what;
  }
}

TEST_F(RemoteCliTest, AnErrorAnswerIsNotADocumentAndIsNotCached) {
  server_->put("gone", R"({"rates": {"USD": 1, "EUR": 0.92}})", 404);
  auto e = env({{"RAVIX_RATES_URL", server_->url("/gone")}});
  EXPECT_EQ(calc("30 USD in EUR", e), "30");
  EXPECT_FALSE(fs::exists(cache_file("rates")));
  EXPECT_EQ(calc("30 USD in EUR", e), "30");
  EXPECT_EQ(server_->requests_for("/gone"), 2);
}

TEST_F(RemoteCliTest, ADocumentInAnotherCharsetIsDecodedAndCachedAsUtf8) {
  // "G\xFClden" in Latin-1 is "Gülden".
  server_->put("latin1.strings", "\"EUR.variants\" = \"G\xFClden\";\n", 200,
               {"Content-Type: text/plain; charset=iso-8859-1"});
  auto e = env();
  EXPECT_EQ(calc("30 USD in G\xC3\xBClden", e), "$30");  // English only: no such word
  EXPECT_EQ(run_cli({"--locale", "latin1", "30 USD in G\xC3\xBClden"}, e).out, "\xE2\x82\xAC 27.60\n");
  std::ifstream in(cache_file("latin1.strings"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\"EUR.variants\" = \"G\xC3\xBClden\";\n");
}

TEST_F(RemoteCliTest, VocabularyOfTheChosenOrSystemLanguage) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    const char* out;
  };
  const Case cases[] = {
      {"--locale de", {"--locale", "de"}, {}, "27.60 Euronen\n"},
      {"LANG de_AT", {}, {{"LANG", "de_AT.UTF-8"}}, "27.60 Euronen\n"},
      {"LC_ALL before LANG", {}, {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "27.60 Euronen\n"},
      // "Taler" is no English word: the dollars stay dollars.
      {"LANG en_GB: English only", {}, {{"LANG", "en_GB.UTF-8"}}, "$30\n"},
      {"LANG C: English only", {}, {{"LANG", "C"}}, "$30\n"},
      {"--locale beats LANG", {"--locale", "fr"}, {{"LANG", "de_AT.UTF-8"}}, "$30\n"},
  };
  for (const Case& c : cases) {
    temp_ = make_temp_dir();
    std::vector<std::string> args = c.args;
    args.push_back("30 USD in Taler");
    EXPECT_EQ(run_cli(args, env(c.env)).out, c.out) << c.what;
  }
  EXPECT_EQ(server_->requests_for("/en.strings"), 0) << "English needs no file";
}

TEST_F(RemoteCliTest, LocaleDownloadsAreLoggedCachedAndEncoded) {
  auto e = env({{"SPDLOG_LEVEL", "ravix::ravix=debug"}});
  CliRun run = run_cli({"-v", "--locale", "de", "30 USD in Taler"}, e);
  EXPECT_EQ(run.out, "27.60 Euronen\n");
  EXPECT_NE(run.err.find("DEBUG ravix::ravix] Passed locale argument, pull from " + server_->url("/de.strings")),
            std::string::npos)
      << run.err;
  int before = server_->requests_for("/de.strings");
  EXPECT_EQ(run_cli({"--locale", "de", "30 USD in Taler"}, e).out, "27.60 Euronen\n");
  EXPECT_EQ(server_->requests_for("/de.strings"), before) << "within a day the file is reused";

  // The user's text goes into the address percent-encoded.
  run = run_cli({"-v", "--locale", "../x y", "2 + 3"}, e);
  EXPECT_EQ(run.out, "5\n");
  EXPECT_EQ(server_->requests_for("/..%2Fx%20y.strings"), 1);
  EXPECT_NE(run.err.find("Can't get local file for remote url " + server_->url("/..%2Fx%20y.strings")),
            std::string::npos)
      << run.err;

  // English is asked for when chosen explicitly.
  run_cli({"--locale", "en", "2 + 3"}, e);
  EXPECT_EQ(server_->requests_for("/en.strings"), 1);

  run = run_cli({"-v", "2 + 3"}, env({{"SPDLOG_LEVEL", "ravix::ravix=debug"}, {"LANG", "de_AT.UTF-8"}}));
  EXPECT_NE(run.err.find("DEBUG ravix::ravix] Trying to pull locale for lang de"), std::string::npos) << run.err;
}

TEST_F(RemoteCliTest, OfflineTheCalculatorStillWorksInEnglish) {
  auto e = env({{"RAVIX_RATES_URL", refused_url("/rates")},
                {"RAVIX_CRYPTO_URL", refused_url("/crypto")},
                {"RAVIX_LOCALES_URL", refused_url("")},
                {"LANG", "de_AT.UTF-8"}});
  EXPECT_EQ(calc("2 + 3", e), "5");
  EXPECT_EQ(calc("5 km in miles", e), "3.11 mi.");
  EXPECT_EQ(calc("30 USD in EUR", e), "30");
  EXPECT_EQ(run_cli({"--locale", "de", "2 * 4"}, e).out, "8\n");
}

TEST_F(RemoteCliTest, AWarmCacheDoesNotLoadTheHttpStack) {
  auto e = env({{"LD_DEBUG", "libs"}});
  CliRun cold = run_cli({"30 USD in EUR"}, e);
  EXPECT_EQ(cold.out, "\xE2\x82\xAC 27.60\n");
  EXPECT_NE(cold.err.find("libcurl"), std::string::npos) << "a download loads libcurl";
  CliRun warm = run_cli({"30 USD in EUR"}, e);
  EXPECT_EQ(warm.status, 0);
  EXPECT_EQ(warm.out, "\xE2\x82\xAC 27.60\n");
  EXPECT_NE(warm.err.find("libc.so"), std::string::npos) << "LD_DEBUG had no effect";
  EXPECT_EQ(warm.err.find("libcurl"), std::string::npos);
}

TEST_F(RemoteCliTest, AServerThatNeverAnswersCostsAtMostTheTimeOut) {
  auto e = env({{"RAVIX_RATES_URL", server_->url("/hang")}});
  auto start = std::chrono::steady_clock::now();
  CliRun run = run_cli({"2 + 3"}, e);
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "5\n");
  EXPECT_GE(elapsed, std::chrono::seconds(9));
  EXPECT_LT(elapsed, std::chrono::seconds(15));
  EXPECT_FALSE(fs::exists(cache_file("rates")));
}

}  // namespace
}  // namespace ravix::testing
