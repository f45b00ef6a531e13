/*
 * Answers whether a file is a plug-in by reading its ELF structures with pread, without loading
 * it. The header must match this process's class and byte order, since every structure is read
 * straight into native types. Each dynamic symbol section is read with the string table its
 * sh_link names. The search ends at the first defined global function whose name equals `name`,
 * and any failed or out-of-bounds read answers no.
 */
#include "tz/elf_exports.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace ravix::tz {

namespace {

// A plug-in's symbol tables are a few kilobytes; a bound keeps a hostile
// header from asking for gigabytes.
constexpr uint64_t kMaxTableBytes = uint64_t{16} << 20;

bool read_at(int fd, void* out, uint64_t size, uint64_t offset, uint64_t file_size) {
  // The size is compared with what remains after the offset rather than summed with it, so a huge
  // offset plus size cannot wrap past the check.
  if (offset > file_size || size > file_size - offset) return false;
  auto* bytes = static_cast<char*>(out);
  while (size > 0) {
    const ssize_t n = ::pread(fd, bytes, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    // A zero return means the file ended before `size` bytes arrived, which counts as a truncated
    // file.
    if (n <= 0) return false;
    bytes += n, offset += static_cast<uint64_t>(n), size -= static_cast<uint64_t>(n);
  }
  return true;
}

bool read_table(int fd, const ElfW(Shdr) & section, uint64_t file_size, std::vector<char>& out) {
  if (section.sh_size > kMaxTableBytes) return false;
  out.resize(section.sh_size);
  return read_at(fd, out.data(), section.sh_size, section.sh_offset, file_size);
}

}  // namespace

bool elf_defines_function(int fd, std::string_view name) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_size < 0) return false;
  const auto file_size = static_cast<uint64_t>(st.st_size);

  ElfW(Ehdr) header;
  if (!read_at(fd, &header, sizeof header, 0, file_size)) return false;
  const unsigned char byte_order = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
  const unsigned char elf_class = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != elf_class ||
      header.e_ident[EI_DATA] != byte_order || header.e_type != ET_DYN ||
      header.e_shentsize != sizeof(ElfW(Shdr)) || header.e_shnum == 0)
    return false;

  std::vector<ElfW(Shdr)> sections(header.e_shnum);
  // The product is formed in 64 bits, and read_at then bounds it against the file size.
  if (!read_at(fd, sections.data(), uint64_t{header.e_shnum} * sizeof(ElfW(Shdr)), header.e_shoff, file_size))
    return false;
  for (const ElfW(Shdr) & section : sections) {
    // The section named by sh_link holds the symbol names; an index beyond the section list is
    // skipped rather than read.
    if (section.sh_type != SHT_DYNSYM || section.sh_link >= sections.size()) continue;
    std::vector<char> symbols, strings;
    // A failed read of either table ends the whole search with no, rather than moving on to the
    // next section.
    if (!read_table(fd, section, file_size, symbols) || !read_table(fd, sections[section.sh_link], file_size, strings))
      return false;
    // A trailing partial entry is ignored.
    const size_t count = symbols.size() / sizeof(ElfW(Sym));
    // The type and binding sit in the same bits of st_info in both classes.
    for (size_t i = 0; i < count; ++i) {
      ElfW(Sym) symbol;
      // Each entry is copied out of the byte buffer rather than cast, so the buffer's alignment
      // does not matter.
      std::memcpy(&symbol, symbols.data() + i * sizeof symbol, sizeof symbol);
      if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(symbol.st_info) != STT_FUNC ||
          ELF64_ST_BIND(symbol.st_info) != STB_GLOBAL || symbol.st_name >= strings.size())
        continue;
      const char* start = strings.data() + symbol.st_name;
      const size_t room = strings.size() - symbol.st_name;
      // strnlen is bounded by the rest of the table, so a name with no terminator stops at the
      // table's end.
      if (std::string_view(start, ::strnlen(start, room)) == name) return true;
    }
  }
  return false;
}

}  // namespace ravix::tz
