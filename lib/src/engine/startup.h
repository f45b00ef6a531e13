#pragma once
// The engine's start-up task: choose the language, fetch its vocabulary and
// build the calculator. Exchange rates wait for the first line that
// mentions a currency (rates_loader.h).

#include <memory>
#include <optional>
#include <string>

#include "engine/rates_loader.h"
#include "ravix/calculator.h"

namespace ravix::remote {
class RemoteManager;
}

namespace ravix::engine {

struct StartupInput {
  std::optional<std::string> locale;
  int32_t cache_ttl = 3600;
  int32_t locale_cache_ttl = 86400;
  std::shared_ptr<remote::RemoteManager> remote;  // may be null: no downloads
};

struct Started {
  std::unique_ptr<Calculator> calculator;
  std::unique_ptr<RatesLoader> rates;
};

// Never throws for network or data problems; those only lose data.
Started start_up(const StartupInput& input);

// Whether a downloaded text is a vocabulary file: one entry at least.
bool is_vocabulary(std::string_view text);

}  // namespace ravix::engine
