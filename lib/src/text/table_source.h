#pragma once
// Writing tables that are worked out at build time as C++ source, so that
// the program starts with them ready instead of building them.

#include <string>
#include <string_view>

#include "text/phrase_table.h"

namespace ravix::text {

// A C++ string literal of any bytes.
std::string cpp_literal(std::string_view s);

// Definitions of `constexpr PhraseTable::Packed <name>` and of the text and
// slots it refers to (<name>Text, <name>Slots), holding the table's slots in
// place, free ones included, so that PhraseTable(<name>) finds everything
// where `table` does. `table` is one built the long way.
std::string packed_source(const PhraseTable& table, std::string_view name);

}  // namespace ravix::text
