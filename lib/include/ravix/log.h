#pragma once

#include <functional>
#include <string_view>

namespace ravix {

// Sends log records to standard error. The level filter comes from
// SPDLOG_LEVEL (default "info"); colour only on a terminal and not with
// NO_COLOR. Without this call nothing is logged.
void install_logger();

// Where notices go: messages the user must see without a log, such as an
// answer given from old exchange rates or zone rules that cannot be loaded.
// Each arrives once per cause, without a trailing line feed.
void set_notice_handler(std::function<void(std::string_view message)> handler);

}  // namespace ravix
