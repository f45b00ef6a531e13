// A hostile vocabulary file: the ".strings" parser on its own, then the same
// text as the downloaded vocabulary of a calculator that computes a few lines
// touching every registry the vocabulary feeds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "locale/localizer.h"
#include "locale/strings_parser.h"
#include "ravix/calculator.h"

namespace {

const std::string& scratch_path() {
  static const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                  "/ravix-strings-fuzz-" + std::to_string(getpid()) + ".strings";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  ravix::locale::StringsParser parser;
  parser.parse(text);
  for (const auto& [key, value] : parser.entries()) {
    if (parser.get(key) != value) __builtin_trap();  // every parsed key must be found again, with its value
    ravix::locale::split_variants(value);
  }

  { std::ofstream(scratch_path(), std::ios::binary | std::ios::trunc).write(text.data(), size); }
  const ravix::Calculator calc{ravix::CalcConfig{scratch_path()}};
  calc.compute({{"5 km + 300 m in miles", "20% of 300", "2 million * 3", "255 in hex", "x = 3 + 4",
                 "x * 2 plus 1", "100 celsius in fahrenheit", "5 apples + 3 pears"},
                std::nullopt});
  return 0;
}
