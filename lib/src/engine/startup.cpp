#include "engine/startup.h"

namespace ravix::engine {

std::unique_ptr<Calculator> build_calculator(const StartupInput& /*input*/) {
  CalcConfig config;
  return std::make_unique<Calculator>(config);
}

}  // namespace ravix::engine
