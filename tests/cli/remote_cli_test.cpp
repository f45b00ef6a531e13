// Downloads and the disk cache as a user sees them: ravix-cli against a
// local HTTPS server, with the cache in a private TMPDIR.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>

#include "remote/document.h"
#include "support/https_server.h"
#include "support/run_cli.h"

namespace ravix::testing {
namespace {

namespace fs = std::filesystem;

// Moves the file's modification time back by `age` from now, so a negative age dates the file in
// the future. The tests use this to make a cached copy or a `.failed` marker look older or newer
// without waiting.
void set_age(const std::string& file, std::chrono::seconds age) {
  fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

// Builds a rates document with USD at 1 and EUR at the given text. For example, "0.92" gives
// {"rates": {"USD": 1, "EUR": 0.92}}, so 30 USD converts to 27.60 and "0.5" gives 15.0. That
// difference tells the tests which copy was read.
std::string rates_with_eur(const char* eur) { return std::string(R"({"rates": {"USD": 1, "EUR": )") + eur + "}}"; }

// A vocabulary in which EUR is written as the amount followed by "Euronen" and is also read from
// the word "Taler". So "30 USD in Taler" under German prints "27.60 Euronen".
constexpr const char* kGermanWords = "\"EUR.format\" = \"%@ Euronen\";\n\"EUR.variants\" = \"Taler\";\n";

// One HTTPS server is shared by every test in the suite, while each test gets its own TMPDIR and
// so its own cache. Request counts therefore add up across tests, which is why most tests serve
// their own document names.
class RemoteCliTest : public ::testing::Test {
 protected:
  // Runs once before the suite. The "rates" and "de.strings" documents put here are the defaults
  // that later tests read or replace.
  static void SetUpTestSuite() {
    server_ = new HttpsServer();
    server_->put("rates", rates_with_eur("0.92"));
    server_->put("de.strings", kGermanWords);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  // The assertion stops a test before it runs the CLI against a server that is down. The fresh
  // temporary folder means nothing cached by an earlier test is seen.
  void SetUp() override {
    ASSERT_TRUE(server_->ok()) << "the local HTTPS server did not start";
    temp_ = make_temp_dir();
  }

  // The server's environment with this test's own cache and no crypto.
  std::map<std::string, std::string> env(std::map<std::string, std::string> extra = {}) const {
    // `extra` is applied last, so a caller's value wins over both defaults. For example, it can
    // set RAVIX_CRYPTO_URL back to a real address.
    auto e = server_->cli_env();
    e["TMPDIR"] = temp_;
    e["RAVIX_CRYPTO_URL"] = "";
    for (auto& [k, v] : extra) e[k] = v;
    return e;
  }
  // The cache lives in a per-user folder under TMPDIR: with uid 1000 the file is
  // `<temp_>/ravix-1000/<name>`. An empty name yields the folder itself with a trailing slash.
  std::string cache_file(const std::string& name) const {
    return temp_ + "/ravix-" + std::to_string(getuid()) + "/" + name;
  }
  // The cache file of the rates at `path` on the server.
  std::string rates_file(const std::string& path = "/rates") const {
    // The file name comes from remote::Document for the full address, so the tests never hard-code
    // how addresses map to names.
    return cache_file(remote::Document::at(server_->url(path), "rates").cache_name);
  }

  static HttpsServer* server_;
  // Loops replace this between cases; env() reads it when called, so an environment must be built
  // after the reset.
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
  // The cases place the age limit at one hour: 3599 s serves the copy and 3600 s refetches. A
  // future date or bytes that are not UTF-8 make the copy unusable, and --no-cache skips it.
  const Case cases[] = {
      {"a fresh file", [](const std::string&) {}, {}, false},
      {"3599 seconds old", [](const std::string& f) { set_age(f, seconds(3599)); }, {}, false},
      {"3600 seconds old", [](const std::string& f) { set_age(f, seconds(3600)); }, {}, true},
      {"dated in the future", [](const std::string& f) { set_age(f, seconds(-120)); }, {}, true},
      {"not UTF-8", [](const std::string& f) { std::ofstream(f) << "{\"rates\": {\"\xFF\": 1}}"; }, {}, true},
      {"--no-cache", [](const std::string&) {}, {"--no-cache"}, true},
  };
  // The index gives each case its own document, so its request count starts at zero on the shared
  // server.
  int index = 0;
  for (const Case& c : cases) {
    temp_ = make_temp_dir();
    std::string doc = "rates-" + std::to_string(index++);
    server_->put(doc, rates_with_eur("0.92"));
    auto e = env({{"RAVIX_RATES_URL", server_->url("/" + doc)}});
    // The first run finds an empty cache, downloads, and gets 30 × 0.92 = 27.60.
    ASSERT_EQ(calc("30 USD in EUR", e), "\xE2\x82\xAC 27.60") << c.what;
    ASSERT_TRUE(fs::exists(rates_file("/" + doc))) << c.what;
    // The server is changed after caching, so a refetch now gives 30 × 0.5 = 15.0, while the
    // cached copy still gives 27.60.
    server_->put(doc, rates_with_eur("0.5"));
    c.prepare(rates_file("/" + doc));
    std::vector<std::string> args = c.args;
    args.push_back("30 USD in EUR");
    CliRun run = run_cli(args, e);
    EXPECT_EQ(run.out, c.refetched ? "\xE2\x82\xAC 15.0\n" : "\xE2\x82\xAC 27.60\n") << c.what;
    // One request means the second run used the cache; two means it downloaded again.
    EXPECT_EQ(server_->requests_for("/" + doc), c.refetched ? 2 : 1) << c.what;
  }
}

TEST_F(RemoteCliTest, AnErrorAnswerIsNotCachedAndItsFailureIsRemembered) {
  // The body is a valid rates document but the status is 404, so the result shows that the status,
  // not the body, decides.
  server_->put("gone", R"({"rates": {"USD": 1, "EUR": 0.92}})", 404);
  auto e = env({{"RAVIX_RATES_URL", server_->url("/gone")}});
  // No rates: the conversion is an error, not the dollars left as they were.
  EXPECT_EQ(calc("30 USD in EUR", e), "error");
  EXPECT_FALSE(fs::exists(rates_file("/gone")));
  // The failure is recorded as a `.failed` marker beside the place the copy would have had.
  EXPECT_TRUE(fs::exists(rates_file("/gone") + ".failed"));
  // Within ten minutes the failure stands; --no-cache asks again.
  EXPECT_EQ(calc("30 USD in EUR", e), "error");
  EXPECT_EQ(server_->requests_for("/gone"), 1);
  EXPECT_EQ(run_cli({"--no-cache", "30 USD in EUR"}, e).out, "error\n");
  EXPECT_EQ(server_->requests_for("/gone"), 2);
  // After ten minutes it is tried again, and a good answer clears it.
  set_age(rates_file("/gone") + ".failed", std::chrono::seconds(600));
  server_->put("gone", R"({"rates": {"USD": 1, "EUR": 0.92}})", 200);
  EXPECT_EQ(calc("30 USD in EUR", e), "\xE2\x82\xAC 27.60");
  EXPECT_EQ(server_->requests_for("/gone"), 3);
  // The successful download removes the marker as well as writing the copy.
  EXPECT_FALSE(fs::exists(rates_file("/gone") + ".failed"));
}

TEST_F(RemoteCliTest, ACacheThatCannotBeWrittenIsSaidOnce) {
  // The 500 makes the CLI try to record a failure, which is the write this test blocks.
  server_->put("full", "", 500);
  auto e = env({{"RAVIX_RATES_URL", server_->url("/full")}});
  // The failure marker's place is taken: its write fails as on a full disk.
  fs::create_directories(rates_file("/full") + ".failed/x");
  // The folder is made owner-only so it is accepted as a cache. The world-open folder in
  // AVocabularyIsUsedWithoutACacheOrItsAbsenceIsSaid is refused.
  fs::permissions(cache_file(""), fs::perms::owner_all, fs::perm_options::replace);
  CliIo io;
  io.input = "30 USD in EUR\n2 + 3\n10 EUR in USD\n";
  // `-f -` reads the three lines from standard input in one run; two of them need rates.
  CliRun run = run_cli({"-f", "-"}, e, io);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "error\n5\nerror\n");
  const std::string notice = "ravix-cli: cannot write to the cache " + temp_ + "/ravix-" + std::to_string(getuid()) +
                             " (Is a directory): downloads are tried again on every run\n";
  ASSERT_NE(run.err.find(notice), std::string::npos) << run.err;
  // Searching again just past the first match checks that the notice appears only once, though two
  // lines failed.
  EXPECT_EQ(run.err.find(notice, run.err.find(notice) + 1), std::string::npos) << "said once: " << run.err;
  // The second currency line of the same run does not ask again, even though the failure could not
  // be written.
  EXPECT_EQ(server_->requests_for("/full"), 1);
}

TEST_F(RemoteCliTest, AStaleCopyServesUntilAGoodDownloadReplacesIt) {
  using std::chrono::hours;
  struct Case {
    const char* what;
    std::vector<std::string> args;
    hours age;
    std::string out;
    bool told;
  };
  // A copy up to 29 days old stands in when the download is unusable, and a 31-day-old one does
  // not. A copy dated a year ahead is used but reported as of unknown date. The --no-cache case
  // still falls back to the copy.
  const Case cases[] = {
      {"two hours old", {}, hours(2), "\xE2\x82\xAC 27.60\n", true},
      {"--no-cache", {"--no-cache"}, hours(0), "\xE2\x82\xAC 27.60\n", true},
      {"29 days old", {}, hours(29 * 24), "\xE2\x82\xAC 27.60\n", true},
      // Too old to stand in, so no rates: the conversion is an error.
      {"31 days old: too old to stand in", {}, hours(31 * 24), "error\n", false},
      // Of unknown age, and said so: its date cannot be right.
      {"dated a year ahead", {}, hours(-365 * 24), "\xE2\x82\xAC 27.60\n", true},
  };
  int index = 0;
  for (const Case& c : cases) {
    temp_ = make_temp_dir();
    std::string doc = "stale-" + std::to_string(index++);
    server_->put(doc, rates_with_eur("0.92"));
    auto e = env({{"RAVIX_RATES_URL", server_->url("/" + doc)}});
    ASSERT_EQ(calc("30 USD in EUR", e), "\xE2\x82\xAC 27.60") << c.what;
    set_age(rates_file("/" + doc), c.age);
    // The server now answers with HTML, which the CLI must reject as not a usable document.
    server_->put(doc, "<html>captive portal</html>");

    std::vector<std::string> args = c.args;
    args.push_back("30 USD in EUR");
    CliRun run = run_cli(args, e);
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.out, c.out) << c.what;
    // Negative ages expect the "unknown date" wording; all others expect the dated one.
    const std::string notice = c.age < hours(0) ? "ravix-cli: exchange rates of unknown date (" : "ravix-cli: exchange rates from ";
    EXPECT_EQ(run.err.find(notice) != std::string::npos, c.told) << c.what << ": " << run.err;
    if (c.told) {
      EXPECT_EQ(run.err.find(notice, run.err.find(notice) + 1), std::string::npos) << c.what << ": said once";
      EXPECT_NE(run.err.find("(not a usable document)\n"), std::string::npos) << c.what << ": " << run.err;
    }
    // Neither the HTML answer nor the copy's age deletes the copy.
    EXPECT_TRUE(fs::exists(rates_file("/" + doc))) << c.what << ": the copy is kept";
    // Arithmetic still works after the stale-copy path, with the same environment.
    EXPECT_EQ(calc("2 + 3", e), "5") << c.what;
  }
}

TEST_F(RemoteCliTest, EveryDownloadDecisionIsLogged) {
  // The `-v` flag and this SPDLOG_LEVEL are both given so that debug records of the ravix::remote
  // logger reach standard error.
  auto e = env({{"RAVIX_RATES_URL", server_->url("/logged")}, {"SPDLOG_LEVEL", "ravix::remote=debug"}});
  struct Step {
    const char* what;
    std::function<void()> prepare;
    const char* logged;
  };
  // The steps share one cache and one document and depend on their order. The 500 leaves a marker,
  // the marker gives "Not downloading", and clearing it gives a download. The next run finds a
  // fresh copy, and aging that copy while serving 500 leaves only the stale copy.
  const Step steps[] = {
      {"failed", [] { server_->put("logged", "", 500); }, "/logged failed: status 500"},
      {"remembered", [] {}, "Not downloading " },
      {"downloaded", [&] {
         // Without removing the marker, the remembered failure would block this download for ten
         // minutes.
         fs::remove(rates_file("/logged") + ".failed");
         server_->put("logged", rates_with_eur("0.92"));
       }, "Downloaded "},
      {"fresh", [] {}, "Fresh cached copy of "},
      {"stale", [&] {
         // Two hours is past the one-hour limit, so the CLI refetches, gets 500, and falls back to
         // the copy.
         set_age(rates_file("/logged"), std::chrono::hours(2));
         server_->put("logged", "", 500);
       }, "Using the stale copy of "},
  };
  for (const Step& step : steps) {
    step.prepare();
    CliRun run = run_cli({"-v", "30 USD in EUR"}, e);
    const size_t record = run.err.find(step.logged);
    ASSERT_NE(record, std::string::npos) << step.what << ": " << run.err;
    // Searches backwards from the message for the logger's debug prefix at or before it.
    EXPECT_NE(run.err.rfind("DEBUG ravix::remote] ", record), std::string::npos) << step.what << ": " << run.err;
  }
}

TEST_F(RemoteCliTest, EachAddressHasItsOwnCacheFile) {
  server_->put("rates", rates_with_eur("0.92"));
  EXPECT_EQ(calc("30 USD in EUR", env({{"RAVIX_RATES_URL", server_->url("/rates")}})), "\xE2\x82\xAC 27.60");
  // Same last segment, another address: not the first one's file.
  server_->put("b", rates_with_eur("0.5"));
  // This address also ends in "rates" but serves 0.5, so 15.0 shows the first address's file was
  // not read.
  EXPECT_EQ(calc("30 USD in EUR", env({{"RAVIX_RATES_URL", server_->url("/b?rates")}})), "\xE2\x82\xAC 15.0");
  EXPECT_NE(rates_file("/rates"), rates_file("/b?rates"));
  EXPECT_TRUE(fs::exists(rates_file("/rates")));
  EXPECT_TRUE(fs::exists(rates_file("/b?rates")));
}

TEST_F(RemoteCliTest, RedirectsStayOnHttpsForAtMostFiveHops) {
  server_->put("target", rates_with_eur("0.5"));
  // hop-N redirects to hop-(N-1), hop-0 to the rates.
  for (int n = 0; n <= 5; ++n) {
    std::string to = n == 0 ? server_->url("/target") : server_->url("/hop-" + std::to_string(n - 1));
    server_->put("hop-" + std::to_string(n), "", 302, {"Location: " + to});
  }
  std::string plain = server_->url("/target");
  // Replaces the leading "https" with "http", giving the same server address over plain HTTP.
  plain.replace(0, 5, "http");
  server_->put("to-plain", "", 302, {"Location: " + plain});
  struct Case {
    const char* what;
    const char* path;
    const char* out;
  };
  const Case cases[] = {
      {"five redirects", "/hop-4", "\xE2\x82\xAC 15.0\n"},
      // Refused, so no rates: the conversion is an error.
      {"six redirects", "/hop-5", "error\n"},
      {"https to http", "/to-plain", "error\n"},
  };
  for (const Case& c : cases) {
    // Each case starts with an empty cache, so its answer comes from following its own redirects.
    temp_ = make_temp_dir();
    CliRun run = run_cli({"30 USD in EUR"}, env({{"RAVIX_RATES_URL", server_->url(c.path)}}));
    EXPECT_EQ(run.out, c.out) << c.what;
  }
}

TEST_F(RemoteCliTest, ADocumentInAnotherCharsetIsDecodedAndCachedAsUtf8) {
  // "G\xFClden" in Latin-1 is "Gülden".
  server_->put("latin1.strings", "\"EUR.variants\" = \"G\xFClden\";\n", 200,
               {"Content-Type: text/plain; charset=iso-8859-1"});
  auto e = env();
  // English only: no such word, and a conversion to a word nobody reads is an error, not the amount.
  EXPECT_EQ(calc("30 USD in G\xC3\xBClden", e), "error");
  // --locale latin1 asks for latin1.strings. Once that file is decoded, the UTF-8 word in the
  // input names EUR and the conversion gives 27.60.
  EXPECT_EQ(run_cli({"--locale", "latin1", "30 USD in G\xC3\xBClden"}, e).out, "\xE2\x82\xAC 27.60\n");
  std::ifstream in(cache_file(remote::Document::at(server_->url("/latin1.strings")).cache_name), std::ios::binary);
  // The cached file holds the UTF-8 form of the word, not the server's single Latin-1 byte. The
  // stream is read in binary so the bytes are compared exactly.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\"EUR.variants\" = \"G\xC3\xBClden\";\n");
}

TEST_F(RemoteCliTest, VocabularyOfTheChosenOrSystemLanguage) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    const char* out;
  };
  // LC_ALL is consulted before LANG, and --locale before either. No "fr" document is put on the
  // server, so that case falls back to English, where "Taler" means nothing.
  const Case cases[] = {
      {"--locale de", {"--locale", "de"}, {}, "27.60 Euronen\n"},
      {"LANG de_AT", {}, {{"LANG", "de_AT.UTF-8"}}, "27.60 Euronen\n"},
      {"LC_ALL before LANG", {}, {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "27.60 Euronen\n"},
      // "Taler" is no English word: converting to it is an error (it was the dollars, unconverted).
      {"LANG en_GB: English only", {}, {{"LANG", "en_GB.UTF-8"}}, "error\n"},
      {"LANG C: English only", {}, {{"LANG", "C"}}, "error\n"},
      {"--locale beats LANG", {"--locale", "fr"}, {{"LANG", "de_AT.UTF-8"}}, "error\n"},
  };
  for (const Case& c : cases) {
    temp_ = make_temp_dir();
    std::vector<std::string> args = c.args;
    args.push_back("30 USD in Taler");
    EXPECT_EQ(run_cli(args, env(c.env)).out, c.out) << c.what;
  }
  // The count is kept on the shared server. LocaleDownloadsAreLoggedCachedAndEncoded later expects
  // exactly one request for this file, from its explicit `--locale en`.
  EXPECT_EQ(server_->requests_for("/en.strings"), 0) << "English needs no file";
}

TEST_F(RemoteCliTest, AVocabularyIsUsedWithoutACacheOrItsAbsenceIsSaid) {
  // The cache folder is open to others, so it is not used; the vocabulary
  // is still downloaded, as the rates are.
  const std::string dir = temp_ + "/ravix-" + std::to_string(getuid());
  fs::create_directory(dir);
  // Replacing the permissions with perms::all lets group and others write to the folder.
  fs::permissions(dir, fs::perms::all, fs::perm_options::replace);
  server_->put("nl.strings", "", 404);
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    const char* out;
    const char* err;
  };
  const Case cases[] = {
      {"--locale de", {"--locale", "de"}, {}, "27.60 Euronen\n", ""},
      {"LANG de_AT", {}, {{"LANG", "de_AT.UTF-8"}}, "27.60 Euronen\n", ""},
      {"a language the server lacks", {"--locale", "nl"}, {}, "error\n",
       "ravix-cli: no vocabulary for 'nl' (status 404): English words only\n"},
      {"vocabulary downloads off", {"--locale", "de"}, {{"RAVIX_LOCALES_URL", ""}}, "error\n",
       "ravix-cli: no vocabulary for 'de': vocabulary downloads are off (RAVIX_LOCALES_URL)\n"},
      // English is built in: a missing file of it is no news.
      {"--locale en, downloads off", {"--locale", "en"}, {{"RAVIX_LOCALES_URL", ""}}, "error\n", ""},
  };
  // With English words only, `Taler` is a target that cannot be read: an
  // error naming it, never the amount echoed (was $30).
  for (const Case& c : cases) {
    // temp_ is not reset here, so every case sees the same world-open folder.
    std::vector<std::string> args = c.args;
    args.push_back("30 USD in Taler");
    CliRun run = run_cli(args, env(c.env));
    EXPECT_EQ(run.out, c.out) << c.what;
    // Only the reason for the error line may follow.
    EXPECT_EQ(run.err.substr(0, std::string_view(c.err).size()), c.err) << c.what << ": " << run.err;
  }
  // Vocabularies and rates were still fetched, yet nothing was written to the folder.
  EXPECT_TRUE(fs::is_empty(dir)) << "nothing is written to a folder others can reach";
}

TEST_F(RemoteCliTest, LocaleDownloadsAreLoggedCachedAndEncoded) {
  auto e = env({{"SPDLOG_LEVEL", "ravix::ravix=debug"}});
  CliRun run = run_cli({"-v", "--locale", "de", "30 USD in Taler"}, e);
  EXPECT_EQ(run.out, "27.60 Euronen\n");
  EXPECT_NE(run.err.find("DEBUG ravix::ravix] Passed locale argument, pull from " + server_->url("/de.strings")),
            std::string::npos)
      << run.err;
  // Other tests have already asked for de.strings on the shared server, so only the change from
  // here is checked.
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

  // LANG de_AT.UTF-8 is logged as lang "de", with the region and encoding dropped.
  run = run_cli({"-v", "2 + 3"}, env({{"SPDLOG_LEVEL", "ravix::ravix=debug"}, {"LANG", "de_AT.UTF-8"}}));
  EXPECT_NE(run.err.find("DEBUG ravix::ravix] Trying to pull locale for lang de"), std::string::npos) << run.err;
}

TEST_F(RemoteCliTest, OfflineTheCalculatorStillWorksInEnglish) {
  // Every download address refuses connections, while LANG asks for German.
  auto e = env({{"RAVIX_RATES_URL", refused_url("/rates")},
                {"RAVIX_CRYPTO_URL", refused_url("/crypto")},
                {"RAVIX_LOCALES_URL", refused_url("")},
                {"LANG", "de_AT.UTF-8"}});
  EXPECT_EQ(calc("2 + 3", e), "5");
  // Unit conversion needs no download and gives the English unit text.
  EXPECT_EQ(calc("5 km in miles", e), "3.11 mi.");
  // Currencies without rates: converting one is an error, with its reason.
  CliRun no_rates = run_cli({"30 USD in EUR"}, e);
  EXPECT_EQ(no_rates.out, "error\n");
  EXPECT_NE(no_rates.err.find("no exchange rates"), std::string::npos) << no_rates.err;
  // An unreachable vocabulary with --locale de still leaves arithmetic working.
  EXPECT_EQ(run_cli({"--locale", "de", "2 * 4"}, e).out, "8\n");
}

TEST_F(RemoteCliTest, AWarmCacheDoesNotLoadTheHttpStack) {
  // LD_DEBUG=libs makes the dynamic loader report each library it loads on standard error.
  auto e = env({{"LD_DEBUG", "libs"}});
  CliRun cold = run_cli({"30 USD in EUR"}, e);
  EXPECT_EQ(cold.out, "\xE2\x82\xAC 27.60\n");
  EXPECT_NE(cold.err.find("libcurl"), std::string::npos) << "a download loads libcurl";
  CliRun warm = run_cli({"30 USD in EUR"}, e);
  EXPECT_EQ(warm.status, 0);
  EXPECT_EQ(warm.out, "\xE2\x82\xAC 27.60\n");
  // Finding libc.so proves the loader report was made, so the missing libcurl means something.
  EXPECT_NE(warm.err.find("libc.so"), std::string::npos) << "LD_DEBUG had no effect";
  EXPECT_EQ(warm.err.find("libcurl"), std::string::npos);
}

TEST_F(RemoteCliTest, AServerThatNeverAnswersIsAskedOnceAndOnlyForCurrencies) {
  // A short time-out: waiting out the usual ten seconds proves nothing more.
  auto e = env({{"RAVIX_RATES_URL", server_->url("/hang")}, {"RAVIX_HTTP_TIMEOUT", "1"}});
  // A line without a currency does not ask at all.
  EXPECT_EQ(run_cli({"2 + 3"}, e).out, "5\n");
  EXPECT_EQ(run_cli({"5 km in miles"}, e).out, "3.11 mi.\n");
  EXPECT_EQ(server_->requests_for("/hang"), 0);
  // A currency line waits for the time-out once; the failure is remembered.
  for (int i = 0; i < 3; ++i) {
    // Only the first run is timed. At least 0.9 s shows it waited for the server, and under 8 s
    // shows the one-second RAVIX_HTTP_TIMEOUT applied instead of the ten-second default.
    const auto start = std::chrono::steady_clock::now();
    CliRun run = run_cli({"30 USD in EUR"}, e);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "error\n");  // no rates: the conversion cannot be made
    if (i == 0) {
      EXPECT_GE(took, std::chrono::milliseconds(900)) << "the download did not wait for the server";
      EXPECT_LT(took, std::chrono::seconds(8)) << "the time-out set for the run was not used";
    }
  }
  // One request across three runs: the first failure was recorded and honoured by the later runs.
  EXPECT_EQ(server_->requests_for("/hang"), 1);
  EXPECT_FALSE(fs::exists(rates_file("/hang")));
}

TEST_F(RemoteCliTest, OnlyLinesThatMentionACurrencyFetchRates) {
  server_->put("mention", rates_with_eur("0.92"));
  server_->put("crypto-mention", R"({"rates": {"BTC": 0.00002}})");
  auto e = env({{"RAVIX_RATES_URL", server_->url("/mention")}, {"RAVIX_CRYPTO_URL", server_->url("/crypto-mention")}});
  // None of these lines names a currency, including the date line with "days", so neither document
  // is fetched.
  for (const char* line : {"1 + 1", "5 km in miles", "sqrt 16", "2024-07-01 + 3 days"}) run_cli({line}, e);
  EXPECT_EQ(server_->requests_for("/mention"), 0);
  EXPECT_EQ(server_->requests_for("/crypto-mention"), 0);
  // A word of the vocabulary, a symbol, a code only a rates document knows.
  EXPECT_EQ(calc("30 dollars in Euro", e), "\xE2\x82\xAC 27.60");
  EXPECT_EQ(calc("$30 in Euro", e), "\xE2\x82\xAC 27.60");
  // Both documents were fetched on the first currency line, and the second line reused both
  // copies.
  EXPECT_EQ(server_->requests_for("/mention"), 1);
  EXPECT_EQ(server_->requests_for("/crypto-mention"), 1);
  temp_ = make_temp_dir();
  // The environment must be rebuilt because env() copied the old temp_.
  auto fresh = env({{"RAVIX_RATES_URL", server_->url("/mention")}, {"RAVIX_CRYPTO_URL", server_->url("/crypto-mention")}});
  // BTC is known only from the crypto document, so any answer other than "1" shows a conversion
  // was made. The emptied cache forces a second crypto request.
  EXPECT_NE(calc("1 BTC in USD", fresh), "1");
  EXPECT_EQ(server_->requests_for("/crypto-mention"), 2);
}

}  // namespace
}  // namespace ravix::testing
