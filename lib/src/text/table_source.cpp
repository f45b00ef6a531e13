#include "text/table_source.h"

#include <cstdio>

namespace ravix::text {

namespace {

// A view of the literal with its length spelled out: a zero byte inside
// would otherwise cut it short.
std::string view_source(std::string_view s) { return "{" + cpp_literal(s) + ", " + std::to_string(s.size()) + "u}"; }

}  // namespace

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

std::string slots_source(const PhraseTable& table, std::string_view name) {
  std::string out = "constexpr text::PhraseTable::Slot " + std::string(name) + "[] = {\n";
  for (const PhraseTable::Slot& s : table.slots()) {
    if (s.used) {
      out += "    {" + view_source(s.phrase) + ", " + view_source(s.value) + ", " + std::to_string(s.hash) + "u, true},\n";
    } else {
      out += "    {},\n";
    }
  }
  // An array may not be empty; a table without slots gets one free slot,
  // which a table over it never looks at (its size is 0).
  if (table.slots().empty()) out += "    {},\n";
  return out + "};\n";
}

}  // namespace ravix::text
