#pragma once
// Exchange rates on first use: a line that mentions a currency gets the
// rates and crypto rates (from the cache, else downloaded, both at once)
// applied before it is computed; a line that mentions none never waits for
// them. Rates past their age are looked for again when a later line needs
// them; a copy kept because its refresh failed is announced once.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "currency/rates_document.h"
#include "remote/remote_manager.h"

namespace ravix {
class Calculator;
}

namespace ravix::engine {

class RatesLoader {
 public:
  // Empty addresses are not fetched; `remote` may be null (no downloads).
  RatesLoader(std::shared_ptr<remote::RemoteManager> remote, std::string rates_url, std::string crypto_url,
              int32_t ttl);

  // Call before computing `line` with `calc`. A wait for a download ends
  // early when `stop` is set (Ctrl-C); the download goes on, and the next
  // line that mentions a currency waits for it instead of starting another.
  void prepare(Calculator& calc, std::string_view line, const std::atomic<bool>& stop);

  struct Fetch {
    remote::Fetched fetched;
    std::vector<currency::Rate> rates;
  };
  struct Fetches {
    Fetch rates, crypto;
  };

 private:
  bool due() const;
  void start_download();
  void finish_download(Calculator& calc, const std::atomic<bool>& stop);

  std::shared_ptr<remote::RemoteManager> remote_;
  std::string rates_url_;
  std::string crypto_url_;
  // Whether there is anything to download (a manager and an address):
  // asked before every line.
  bool downloads_;
  int32_t ttl_;
  std::optional<std::chrono::steady_clock::time_point> loaded_at_;
  bool told_stale_ = false;
  std::future<Fetches> pending_;  // valid while a download is under way
};

// "exchange rates from 2026-12-01 (Timeout was reached)": the local date of
// the copy's time stamp; "exchange rates of unknown date (…)" for a copy
// dated ahead of now, whose date cannot be right.
std::string stale_rates_notice(int64_t modified, std::string_view why);

}  // namespace ravix::engine
