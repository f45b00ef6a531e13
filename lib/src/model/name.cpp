#include "model/name.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_set>

#include "model/line_names.h"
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

thread_local NameArena* open_arena = nullptr;
// Set while line_name() makes a name of the open arena's text: intern()
// then hands that text back as it is.
thread_local const std::string* arena_text = nullptr;

}  // namespace

NameArena::Open::Open(NameArena& arena) : previous_(open_arena) { open_arena = &arena; }
NameArena::Open::~Open() { open_arena = previous_; }

Name line_name(std::string_view text) {
  if (!open_arena || text.empty()) return Name(text);
  const std::string* kept = nullptr;
  {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    if (auto it = p.names.find(text); it != p.names.end()) kept = &*it;
  }
  if (!kept) kept = &*open_arena->names_.emplace(text).first;
  arena_text = kept;
  Name name(*kept);
  arena_text = nullptr;
  return name;
}

const char Name::kEmptyText[1] = "";

std::string_view Name::intern(std::string_view text) {
  if (text.empty()) return std::string_view(kEmptyText, 0);
  // Kept by its pool already (line_name): never remembered below, as an
  // arena's text is freed after its line.
  if (arena_text && text.data() == arena_text->data()) return *arena_text;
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
