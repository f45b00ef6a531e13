#pragma once

namespace ravix {

// Sends log records to standard error. The level filter comes from
// SPDLOG_LEVEL (default "info"); colour only on a terminal and not with
// NO_COLOR. Without this call nothing is logged.
void install_logger();

}  // namespace ravix
