#pragma once
// Writing tables that are worked out at build time as C++ source, so that
// the program starts with them ready instead of building them.

#include <string>
#include <string_view>

#include "text/phrase_table.h"

namespace ravix::text {

// A C++ string literal of any bytes.
std::string cpp_literal(std::string_view s);

// The definition of `constexpr PhraseTable::Slot <name>[]` holding the
// table's slots in place, free ones included, so that PhraseTable(name,
// table.size()) finds everything where `table` does.
std::string slots_source(const PhraseTable& table, std::string_view name);

}  // namespace ravix::text
