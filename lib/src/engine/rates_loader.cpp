#include "engine/rates_loader.h"

#include <ctime>
#include <future>
#include <system_error>
#include <vector>

#include "currency/rates_document.h"
#include "log/log.h"
#include "log/notice.h"
#include "ravix/calculator.h"

namespace ravix::engine {

namespace {

constexpr std::string_view kLogTarget = "ravix::ravix";

struct RatesFetch {
  remote::Fetched fetched;
  std::vector<currency::Rate> rates;
};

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

}  // namespace

RatesLoader::RatesLoader(std::shared_ptr<remote::RemoteManager> remote, std::string rates_url, std::string crypto_url,
                         int32_t ttl)
    : remote_(std::move(remote)), rates_url_(std::move(rates_url)), crypto_url_(std::move(crypto_url)), ttl_(ttl) {}

bool RatesLoader::due() const {
  if (!remote_ || (rates_url_.empty() && crypto_url_.empty())) return false;
  if (!loaded_at_) return true;
  // With a maximum age of 0 a session downloads once, not for every line.
  return ttl_ > 0 && std::chrono::steady_clock::now() - *loaded_at_ >= std::chrono::seconds(ttl_);
}

void RatesLoader::prepare(Calculator& calc, std::string_view line) {
  if (due()) {
    if (calc.mentions_currency(line)) load(calc);
    return;
  }
  // Downloads off: no rates will come, but the currencies are still known,
  // so that a line converting one says so instead of printing the amount.
  if (!loaded_at_ && calc.mentions_currency(line)) {
    loaded_at_ = std::chrono::steady_clock::now();
    calc.apply_rates(std::vector<currency::Rate>{});
  }
}

void RatesLoader::load(Calculator& calc) {
  loaded_at_ = std::chrono::steady_clock::now();
  log::debug(kLogTarget, [] { return std::string("A line mentions a currency: loading the exchange rates"); });
  // The two documents come from different places: fetched side by side, a
  // slow one costs its own time only.
  std::future<RatesFetch> crypto;
  if (!crypto_url_.empty()) {
    try {
      crypto = std::async(std::launch::async, [this] { return fetch_rates(*remote_, crypto_url_, "crypto", ttl_); });
    } catch (const std::system_error&) {
      // No thread to be had: the crypto rates follow the others below.
    }
  }
  RatesFetch rates;
  if (!rates_url_.empty()) rates = fetch_rates(*remote_, rates_url_, "rates", ttl_);
  RatesFetch crypto_rates;
  if (crypto.valid()) {
    crypto_rates = crypto.get();
  } else if (!crypto_url_.empty()) {
    crypto_rates = fetch_rates(*remote_, crypto_url_, "crypto", ttl_);
  }

  // The crypto document comes second: a code in both takes its rate.
  calc.apply_rates(rates.rates);
  calc.apply_rates(crypto_rates.rates);
  for (const RatesFetch* f : {&rates, &crypto_rates}) {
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
