#pragma once
// Exchange rates on first use: a line that mentions a currency gets the
// rates and crypto rates (from the cache, else downloaded, both at once)
// applied before it is computed; a line that mentions none never waits for
// them. Rates past their age are looked for again when a later line needs
// them; a copy kept because its refresh failed is announced once.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

  // Call before computing `line` with `calc`.
  void prepare(Calculator& calc, std::string_view line);

 private:
  bool due() const;
  void load(Calculator& calc);

  std::shared_ptr<remote::RemoteManager> remote_;
  std::string rates_url_;
  std::string crypto_url_;
  int32_t ttl_;
  std::optional<std::chrono::steady_clock::time_point> loaded_at_;
  bool told_stale_ = false;
};

// "exchange rates from 2026-12-01 (Timeout was reached)": the local date of
// the copy's time stamp; "exchange rates of unknown date (…)" for a copy
// dated ahead of now, whose date cannot be right.
std::string stale_rates_notice(int64_t modified, std::string_view why);

}  // namespace ravix::engine
