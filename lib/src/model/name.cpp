#include "model/name.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_set>

#include "text/string_map.h"

namespace ravix::model {

namespace {

struct Pool {
  std::mutex mutex;
  // Nodes never move, so views of their strings stay valid as it grows.
  std::unordered_set<std::string, text::StringHash, std::equal_to<>> names;
};

// Never destroyed: values held by statics may be read during exit.
Pool& pool() {
  static Pool* p = new Pool;
  return *p;
}

// The last names handed out on this thread, by the address of the text they
// were asked for: most come from the same vocabulary table entries over and
// over, and this spares them the lock and the hash. The text is compared
// too, as the memory asked about may hold other text by now.
struct Recent {
  const char* from = nullptr;
  std::string_view name;
};
constexpr size_t kRecent = 256;

}  // namespace

const char Name::kEmptyText[1] = "";

std::string_view Name::intern(std::string_view text) {
  if (text.empty()) return std::string_view(kEmptyText, 0);
  thread_local std::array<Recent, kRecent> recent{};
  Recent& slot = recent[(reinterpret_cast<uintptr_t>(text.data()) >> 2 ^ text.size()) % kRecent];
  if (slot.from == text.data() && slot.name == text) return slot.name;
  Pool& p = pool();
  std::string_view name;
  {
    std::lock_guard lock(p.mutex);
    auto it = p.names.find(text);
    if (it == p.names.end()) it = p.names.emplace(text).first;
    name = *it;
  }
  slot = Recent{text.data(), name};
  return name;
}

}  // namespace ravix::model
