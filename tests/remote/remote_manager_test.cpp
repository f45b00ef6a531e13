#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "log/notice.h"
#include "remote/cache_store.h"
#include "remote/remote_manager.h"
#include "support/https_server.h"
#include "support/run_cli.h"

namespace ravix::remote {
namespace {

namespace fs = std::filesystem;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RemoteManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new testing::HttpsServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(server_->ok()) << "the local HTTPS server did not start"; }

  // A manager with its own temporary directory that trusts the server.
  RemoteManager manager(int32_t ttl = 3600, HttpOptions http = {}) {
    temp_ = testing::make_temp_dir();
    RemoteOptions options{temp_, std::move(http)};
    if (!options.http.ca_file) options.http.ca_file = server_->ca_file();
    return RemoteManager(ttl, options);
  }
  // Each test serves its own names, so request counts stay its own.
  Document document(const std::string& name) {
    return Document{server_->url("/" + name), name, nullptr};
  }
  std::string cache_file(const std::string& name) const {
    return temp_ + "/ravix-" + std::to_string(getuid()) + "/" + name;
  }

  // A cache file two hours old, in a private cache directory.
  void plant_stale(const std::string& name, std::string_view text) {
    ASSERT_TRUE(CacheStore::open(temp_));
    std::ofstream(cache_file(name)) << text;
    fs::last_write_time(cache_file(name), fs::file_time_type::clock::now() - std::chrono::hours(2));
  }

  static testing::HttpsServer* server_;
  std::string temp_;
};

testing::HttpsServer* RemoteManagerTest::server_ = nullptr;

TEST_F(RemoteManagerTest, DownloadsOnceAndServesFromTheCacheWithinItsAge) {
  server_->put("cached", "{\"rates\":{\"EUR\":0.92}}");
  RemoteManager m = manager();
  Document d = document("cached");
  EXPECT_EQ(m.load_cached(d), std::nullopt);
  EXPECT_EQ(m.fetch(d), "{\"rates\":{\"EUR\":0.92}}");
  EXPECT_EQ(read_file(cache_file("cached")), "{\"rates\":{\"EUR\":0.92}}");
  server_->put("cached", "changed");
  EXPECT_EQ(m.fetch(d), "{\"rates\":{\"EUR\":0.92}}");
  EXPECT_EQ(m.load_cached(d), "{\"rates\":{\"EUR\":0.92}}");
  EXPECT_EQ(server_->requests_for("/cached"), 1);
  // A maximum age of 0 downloads again and rewrites the file.
  EXPECT_EQ(m.fetch(d, 0), "changed");
  EXPECT_EQ(read_file(cache_file("cached")), "changed");
  EXPECT_EQ(server_->requests_for("/cached"), 2);
  EXPECT_EQ(m.cache_path(d), cache_file("cached"));
}

TEST_F(RemoteManagerTest, OnlyA2xxAnswerIsADocumentAndOnlyADocumentIsCached) {
  struct Case {
    int status;
    bool document;
  };
  const Case cases[] = {{200, true}, {203, true}, {404, false}, {410, false}, {500, false}, {503, false}};
  for (const Case& c : cases) {
    std::string name = "status" + std::to_string(c.status);
    server_->put(name, "body of " + name, c.status);
    RemoteManager m = manager();
    // A stale copy stays until a document replaces it.
    plant_stale(name, "stale");
    Fetched fetched = m.obtain(document(name));
    EXPECT_EQ(fetched.text, c.document ? "body of " + name : "stale") << c.status;
    EXPECT_EQ(fetched.stale_because.has_value(), !c.document) << c.status;
    EXPECT_EQ(read_file(cache_file(name)), c.document ? "body of " + name : "stale") << c.status;
    EXPECT_EQ(fs::exists(cache_file(name + ".failed")), !c.document) << c.status;
  }
}

TEST_F(RemoteManagerTest, DecodesTheCharsetAndStoresUtf8) {
  server_->put("latin1", "caf\xE9", 200, {"Content-Type: text/plain; charset=iso-8859-1"});
  RemoteManager m = manager();
  EXPECT_EQ(m.fetch(document("latin1")), "caf\xC3\xA9");
  EXPECT_EQ(read_file(cache_file("latin1")), "caf\xC3\xA9");
  // Stored as UTF-8, the cached copy is valid on the next read.
  EXPECT_EQ(m.load_cached(document("latin1")), "caf\xC3\xA9");
}

TEST_F(RemoteManagerTest, FailedTransfersAreAbsent) {
  server_->put("big", std::string(4096, 'x'));
  server_->put("big-unannounced", std::string(4096, 'x'), 200, {"X-Omit-Length: 1"});
  server_->put("to-file", "", 302, {"Location: file:///etc/hostname"});
  server_->put("to-https", "", 302, {"Location: " + server_->url("/cached-target")});
  std::string plain = server_->url("/cached-target");
  plain.replace(0, 5, "http");
  server_->put("to-http", "", 302, {"Location: " + plain});
  server_->put("cached-target", "followed");
  struct Case {
    const char* what;
    std::string address;
    HttpOptions http;
    std::optional<std::string> text;
  };
  HttpOptions small;
  small.max_body_bytes = 1000;
  HttpOptions untrusted;
  untrusted.ca_file = "/etc/ssl/certs/ca-certificates.crt";  // the public CAs only
  const Case cases[] = {
      {"connection refused", testing::refused_url("/rates"), {}, std::nullopt},
      {"a body over the size limit", server_->url("/big"), small, std::nullopt},
      {"a body over the size limit without a length", server_->url("/big-unannounced"), small, std::nullopt},
      {"a body without a length", server_->url("/big-unannounced"), {}, std::string(4096, 'x')},
      {"a certificate nobody vouches for", server_->url("/cached-target"), untrusted, std::nullopt},
      {"a redirect to a file", server_->url("/to-file"), {}, std::nullopt},
      {"a redirect within https", server_->url("/to-https"), {}, "followed"},
      {"a redirect from https to http", server_->url("/to-http"), {}, std::nullopt},
      {"not a web address", "ftp://127.0.0.1/rates", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    RemoteManager m = manager(3600, c.http);
    EXPECT_EQ(m.fetch(Document{c.address, "doc", nullptr}), c.text) << c.what;
    EXPECT_EQ(fs::exists(cache_file("doc")), c.text.has_value()) << c.what;
  }
}

TEST_F(RemoteManagerTest, OfflineAStaleFileIsKeptAndUsedUpToItsLimit) {
  RemoteManager m = manager();
  Document d{testing::refused_url("/rates"), "rates", nullptr};
  plant_stale("rates", "old");
  Fetched fetched = m.obtain(d);
  EXPECT_EQ(fetched.text, "old");
  ASSERT_TRUE(fetched.stale_because.has_value());
  EXPECT_FALSE(fetched.stale_because->empty());
  EXPECT_EQ(read_file(cache_file("rates")), "old");
  // Remembered: the next fetch gives the same copy without trying.
  EXPECT_EQ(m.obtain(d).stale_because, fetched.stale_because);

  fs::last_write_time(cache_file("rates"), fs::file_time_type::clock::now() - std::chrono::hours(31 * 24));
  EXPECT_EQ(m.fetch(d), std::nullopt);
}

TEST_F(RemoteManagerTest, ACopyDatedAheadOfNowIsStaleOfUnknownAge) {
  server_->put("ahead", "", 500);
  RemoteManager m = manager();
  Document d = document("ahead");
  plant_stale("ahead", "old");
  fs::last_write_time(cache_file("ahead"), fs::file_time_type::clock::now() + std::chrono::hours(24 * 365));
  // Never fresh, so a download is tried; when it fails the copy stands in
  // (a year ahead is no reason to think it older than the stale limit).
  Fetched fetched = m.obtain(d);
  EXPECT_EQ(fetched.text, "old");
  EXPECT_EQ(fetched.stale_because, "status 500");
  EXPECT_EQ(server_->requests_for("/ahead"), 1);
  EXPECT_EQ(read_file(cache_file("ahead")), "old");

  // A failure marker dated ahead of now does not hold a download off for
  // ever: its age is unknown, so it is not trusted.
  RemoteManager later = manager();
  plant_stale("ahead", "old");
  plant_stale("ahead.failed", "status 500");
  fs::last_write_time(cache_file("ahead.failed"), fs::file_time_type::clock::now() + std::chrono::hours(1));
  server_->put("ahead", "new");
  EXPECT_EQ(later.fetch(d), "new");
  EXPECT_EQ(server_->requests_for("/ahead"), 2);
}

TEST_F(RemoteManagerTest, ACacheThatCannotBeWrittenIsSaidOnceAndFailuresAreRememberedInMemory) {
  std::vector<std::string> notices;
  log::set_notice_handler([&](std::string_view message) { notices.emplace_back(message); });
  server_->put("unwritable", "", 503);
  RemoteManager m = manager();
  Document d = document("unwritable");
  // The places of the marker and of the copy are taken: their writes fail
  // as on a full disk.
  ASSERT_TRUE(CacheStore::open(temp_));
  fs::create_directories(cache_file("unwritable.failed") + "/x");
  fs::create_directories(cache_file("unwritable") + "/x");
  EXPECT_EQ(m.fetch(d), std::nullopt);
  EXPECT_EQ(m.fetch(d), std::nullopt);
  EXPECT_EQ(server_->requests_for("/unwritable"), 1) << "the failure is remembered for the run";
  Fetched again = m.obtain(d);
  EXPECT_EQ(again.missing_because, "status 503");
  // A maximum age of 0 still asks; the second failed write is not told again.
  server_->put("unwritable", "back");
  EXPECT_EQ(m.fetch(d, 0), "back");
  EXPECT_EQ(server_->requests_for("/unwritable"), 2);
  log::set_notice_handler(nullptr);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "cannot write to the cache " + fs::path(cache_file("x")).parent_path().string() +
                            " (Is a directory): downloads are tried again on every run");
}

TEST_F(RemoteManagerTest, OnlyWhatTheDocumentAcceptsIsCached) {
  server_->put("checked", "<html>portal</html>");
  RemoteManager m = manager();
  Document d = document("checked");
  d.accepts = [](std::string_view text) { return text.starts_with("{"); };
  plant_stale("checked", "{\"old\": 1}");
  Fetched fetched = m.obtain(d);
  EXPECT_EQ(fetched.text, "{\"old\": 1}");
  EXPECT_EQ(fetched.stale_because, "not a usable document");
  EXPECT_EQ(read_file(cache_file("checked")), "{\"old\": 1}");
  // A maximum age of 0 tries again despite the remembered failure.
  server_->put("checked", "{\"new\": 2}");
  fetched = m.obtain(d, 0);
  EXPECT_EQ(fetched.text, "{\"new\": 2}");
  EXPECT_TRUE(fetched.downloaded);
  EXPECT_EQ(read_file(cache_file("checked")), "{\"new\": 2}");
  EXPECT_FALSE(fs::exists(cache_file("checked.failed")));
  EXPECT_EQ(server_->requests_for("/checked"), 2);
}

TEST_F(RemoteManagerTest, LocalFileNeedsAUsableCache) {
  server_->put("de.strings", "\"meter.format\" = \"%@ Meter\";\n");
  {
    RemoteManager m = manager();
    Document d = Document::at(server_->url("/de.strings"));
    EXPECT_EQ(m.local_file(d, 86400), cache_file(d.cache_name));
    EXPECT_EQ(read_file(cache_file(d.cache_name)), "\"meter.format\" = \"%@ Meter\";\n");
    EXPECT_EQ(m.local_file(Document::at(server_->url("/missing.strings"))), std::nullopt);
  }
  {
    // A cache directory open to others: downloads still work, nothing is
    // written and no path into that directory is handed out.
    RemoteManager m = manager();
    std::string dir = fs::path(cache_file("x")).parent_path();
    fs::create_directory(dir);
    fs::permissions(dir, fs::perms::all, fs::perm_options::replace);
    Document d = Document::at(server_->url("/de.strings"));
    EXPECT_EQ(m.local_file(d), std::nullopt);
    EXPECT_EQ(m.fetch(d), "\"meter.format\" = \"%@ Meter\";\n");
    EXPECT_TRUE(fs::is_empty(dir));
  }
  {
    // A document whose cache name is no file name is fetched, not cached.
    RemoteManager m = manager();
    server_->put("index", "x");
    Document d{server_->url("/index"), "..", nullptr};
    EXPECT_EQ(m.cache_path(d), std::nullopt);
    EXPECT_EQ(m.local_file(d), std::nullopt);
    EXPECT_EQ(m.fetch(d), "x");
    std::string dir = fs::path(cache_file("x")).parent_path();
    EXPECT_TRUE(!fs::exists(dir) || fs::is_empty(dir));
  }
}

}  // namespace
}  // namespace ravix::remote
