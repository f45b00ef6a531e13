#include "engine/rates_loader.h"

#include <ctime>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

#include "log/log.h"
#include "log/notice.h"
#include "ravix/calculator.h"

namespace ravix::engine {

namespace {

constexpr std::string_view kLogTarget = "ravix::ravix";

using RatesFetch = RatesLoader::Fetch;

// One document, read once: a download is read by the check that decides
// whether it may be cached, a cached copy after the fetch.
RatesFetch fetch_rates(const remote::RemoteManager& remote, const std::string& address, std::string_view stem,
                       int32_t ttl) {
  RatesFetch out;
  remote::Document document = remote::Document::at(address, stem);
  document.accepts = [&out](std::string_view text) {
    out.rates = currency::read_rates(text);
    return !out.rates.empty();
  };
  out.fetched = remote.obtain(document, ttl);
  if (!out.fetched.downloaded) out.rates = out.fetched.text ? currency::read_rates(*out.fetched.text) : std::vector<currency::Rate>{};
  return out;
}

RatesLoader::Fetches fetch_both(const remote::RemoteManager& remote, const std::string& rates_url,
                                const std::string& crypto_url, int32_t ttl) {
  // The two documents come from different places: fetched side by side, a
  // slow one costs its own time only.
  std::future<RatesFetch> crypto;
  if (!crypto_url.empty()) {
    try {
      crypto = std::async(std::launch::async, [&] { return fetch_rates(remote, crypto_url, "crypto", ttl); });
    } catch (const std::system_error& e) {
      // No thread to be had: the crypto rates follow the others below.
      log::error(kLogTarget, [&] { return std::string("fetching the crypto rates beside the others failed: ") + e.what(); });
    }
  }
  RatesLoader::Fetches out;
  if (!rates_url.empty()) out.rates = fetch_rates(remote, rates_url, "rates", ttl);
  if (crypto.valid()) {
    out.crypto = crypto.get();
  } else if (!crypto_url.empty()) {
    out.crypto = fetch_rates(remote, crypto_url, "crypto", ttl);
  }
  return out;
}

}  // namespace

RatesLoader::RatesLoader(std::shared_ptr<remote::RemoteManager> remote, std::string rates_url, std::string crypto_url,
                         int32_t ttl)
    : remote_(std::move(remote)),
      rates_url_(std::move(rates_url)),
      crypto_url_(std::move(crypto_url)),
      downloads_(remote_ && !(rates_url_.empty() && crypto_url_.empty())),
      ttl_(ttl) {}

bool RatesLoader::due() const {
  if (!downloads_) return false;
  if (!loaded_at_) return true;
  // With a maximum age of 0 a session downloads once, not for every line.
  return ttl_ > 0 && std::chrono::steady_clock::now() - *loaded_at_ >= std::chrono::seconds(ttl_);
}

void RatesLoader::prepare(Calculator& calc, std::string_view line, const std::atomic<bool>& stop) {
  // Downloads off: nothing to ask of a line once the currencies are known.
  if (!downloads_ && loaded_at_) return;
  if (pending_.valid()) {
    if (calc.mentions_currency(line)) finish_download(calc, stop);
    return;
  }
  if (due()) {
    if (!calc.mentions_currency(line)) return;
    start_download();
    finish_download(calc, stop);
    return;
  }
  // Downloads off: no rates will come, but the currencies are still known,
  // so that a line converting one says so instead of printing the amount.
  if (!loaded_at_ && calc.mentions_currency(line)) {
    loaded_at_ = std::chrono::steady_clock::now();
    calc.apply_rates(std::vector<currency::Rate>{});
  }
}

void RatesLoader::start_download() {
  loaded_at_ = std::chrono::steady_clock::now();
  log::debug(kLogTarget, [] { return std::string("A line mentions a currency: loading the exchange rates"); });
  // On a thread of its own, so that the line waiting for it can stop
  // waiting (Ctrl-C) while the download runs to its time-out. The thread
  // holds what it uses; nothing waits for it when the process ends.
  std::promise<Fetches> promise;
  pending_ = promise.get_future();
  try {
    std::thread([promise = std::move(promise), remote = remote_, rates = rates_url_, crypto = crypto_url_,
                 ttl = ttl_]() mutable { promise.set_value(fetch_both(*remote, rates, crypto, ttl)); })
        .detach();
  } catch (const std::system_error& e) {
    log::error(kLogTarget, [&] { return std::string("no thread to fetch the rates on, fetched here: ") + e.what(); });
    std::promise<Fetches> here;
    pending_ = here.get_future();
    here.set_value(fetch_both(*remote_, rates_url_, crypto_url_, ttl_));
  }
}

void RatesLoader::finish_download(Calculator& calc, const std::atomic<bool>& stop) {
  // Polled: a signal handler can set the flag but not wake a waiting thread.
  while (pending_.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
    if (stop.load(std::memory_order_relaxed)) return;
  const Fetches got = pending_.get();
  // The crypto document comes second: a code in both takes its rate.
  calc.apply_rates(got.rates.rates);
  calc.apply_rates(got.crypto.rates);
  for (const RatesFetch* f : {&got.rates, &got.crypto}) {
    if (told_stale_ || !f->fetched.stale_because || f->rates.empty()) continue;
    told_stale_ = true;
    log::notice(stale_rates_notice(f->fetched.modified, *f->fetched.stale_because));
  }
}

std::string stale_rates_notice(int64_t modified, std::string_view why) {
  const auto when = static_cast<std::time_t>(modified);
  if (when > std::time(nullptr)) return "exchange rates of unknown date (" + std::string(why) + ")";
  std::tm local{};
  char date[32] = "?";
  if (::localtime_r(&when, &local)) std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return std::string("exchange rates from ") + date + " (" + std::string(why) + ")";
}

}  // namespace ravix::engine
