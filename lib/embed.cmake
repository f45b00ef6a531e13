# Turns INPUT into a C++ source defining ravix::locale::builtin_en_strings().
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_len)
math(EXPR size "${hex_len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from en.strings at build time; do not edit.
#include <string_view>
namespace ravix::locale {
namespace {
const unsigned char data[] = {
${bytes}
0};
}
std::string_view builtin_en_strings() {
  return {reinterpret_cast<const char*>(data), ${size}};
}
}  // namespace ravix::locale
")
