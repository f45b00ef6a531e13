/*
 * Holds one replaceable notice handler behind a mutex. The exported ravix:: setter fills the same
 * slot. With no handler, messages are dropped.
 */
#include "log/notice.h"

#include <mutex>
#include <utility>

#include "ravix/log.h"

namespace ravix::log {

namespace {

struct Handler {
  std::mutex mutex;
  NoticeHandler handler;
};

Handler& handler() {
  static Handler h;
  return h;
}

}  // namespace

void set_notice_handler(NoticeHandler fn) {
  Handler& h = handler();
  std::lock_guard lock(h.mutex);
  h.handler = std::move(fn);
}

void notice(std::string_view message) {
  Handler& h = handler();
  std::lock_guard lock(h.mutex);
  // The handler runs with the lock held, so it must not call notice or set_notice_handler itself.
  if (h.handler) h.handler(message);
}

}  // namespace ravix::log

void ravix::set_notice_handler(std::function<void(std::string_view)> handler) {
  ravix::log::set_notice_handler(std::move(handler));
}
