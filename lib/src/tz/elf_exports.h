#pragma once
// What a shared object offers, read from its file without loading it:
// loading runs the object's constructors, so a file that is no plug-in must
// be turned away before that.

#include <string_view>

namespace ravix::tz {

// Whether the file open at `fd` is an ELF shared object of this process's
// class and byte order whose dynamic symbol table defines `name` as a
// global function. Anything unreadable, truncated or inconsistent is no.
bool elf_defines_function(int fd, std::string_view name);

}  // namespace ravix::tz
