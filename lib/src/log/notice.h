#pragma once
// Notices: the few messages a user must see without asking for a log, such
// as answers given from old exchange rates. The host decides where they go
// (the command line writes them to standard error); without a handler they
// are dropped.

#include <functional>
#include <string_view>

namespace ravix::log {

using NoticeHandler = std::function<void(std::string_view message)>;

void set_notice_handler(NoticeHandler handler);
void notice(std::string_view message);

}  // namespace ravix::log
