#include "text/table_source.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <unordered_map>
#include <vector>

namespace ravix::text {

std::string cpp_literal(std::string_view s) {
  // Octal escapes (always three digits, so a following digit is never taken
  // in) for everything outside printable ASCII and for the characters that
  // would end or bend the literal.
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  return out + "\"";
}

std::string packed_source(const PhraseTable& table, std::string_view name) {
  // Only a table built the long way is written out: a prepared one's
  // compiled-in slots are not its own.
  assert(!table.prepared());
  // Every distinct text once (many words share a value), each slot pointing
  // into it.
  std::string text;
  std::unordered_map<std::string_view, uint32_t> placed;
  std::deque<std::string> kept;  // the texts the keys of `placed` view (a deque never moves them)
  auto place = [&](std::string_view s) {
    if (auto it = placed.find(s); it != placed.end()) return it->second;
    const auto at = static_cast<uint32_t>(text.size());
    text += s;
    placed.emplace(kept.emplace_back(s), at);
    return at;
  };
  const std::string id(name);
  std::string slots = "constexpr text::PhraseTable::PackedSlot " + id + "Slots[] = {\n";
  for (const PhraseTable::Slot& s : table.own_slots()) {
    if (!s.used) {
      slots += "    {},\n";
      continue;
    }
    const uint32_t phrase_at = place(s.phrase), value_at = place(s.value);
    slots += "    {" + std::to_string(s.hash) + "u, " + std::to_string(phrase_at) + "u, " +
             std::to_string(s.phrase.size()) + "u, " + std::to_string(value_at) + "u, " +
             std::to_string(s.value.size()) + "u},\n";
  }
  // An array may not be empty; a table without slots gets one free slot,
  // which a table over it never looks at (its size is 0).
  if (table.own_slots().empty()) slots += "    {},\n";
  slots += "};\n";
  std::vector<uint64_t> bits(PhraseTable::filter_words(table.size()), 0);
  for (const PhraseTable::Slot& s : table.own_slots())
    if (s.used) PhraseTable::filter_set(bits, s.hash);
  std::string filter = "constexpr uint64_t " + id + "Filter[] = {";
  for (size_t i = 0; i < bits.size(); ++i) filter += (i % 8 == 0 ? "\n    " : " ") + std::to_string(bits[i]) + "u,";
  filter += "\n};\n";
  std::array<uint64_t, 4> first{};
  for (const PhraseTable::Slot& s : table.own_slots())
    if (s.used) PhraseTable::set_first_bit(first, s.phrase);
  std::string first_bytes = "constexpr uint64_t " + id + "FirstBytes[] = {";
  for (uint64_t word : first) first_bytes += std::to_string(word) + "u, ";
  first_bytes += "};\n";
  return "constexpr char " + id + "Text[] = " + cpp_literal(text) + ";\n" + slots + filter + first_bytes +
         "constexpr text::PhraseTable::Packed " + id + "{" + id + "Slots, {" + id + "Text, " +
         std::to_string(text.size()) + "u}, " + std::to_string(table.size()) + "u, " + id + "Filter, " + id +
         "FirstBytes};\n";
}

}  // namespace ravix::text
