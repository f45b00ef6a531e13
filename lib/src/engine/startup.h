#pragma once
// The engine's start-up task: choose the language, fetch its vocabulary,
// build the calculator, then fetch and apply the rates documents.

#include <memory>
#include <optional>
#include <string>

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

// Never throws for network or data problems; those only lose data.
std::unique_ptr<Calculator> build_calculator(const StartupInput& input);

}  // namespace ravix::engine
