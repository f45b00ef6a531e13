// Arbitrary bytes through Calculator::compute: once as one line, and split at
// line feeds into the lines of one request, so variables flow between lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ravix/calculator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ravix::Calculator calc{ravix::CalcConfig{}};
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  calc.compute({{std::string(input)}, std::nullopt});
  if (input.find('\n') == std::string_view::npos) return 0;

  ravix::ComputeRequest request;
  size_t start = 0;
  while (true) {
    const size_t end = input.find('\n', start);
    request.lines.emplace_back(input.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  calc.compute(request);
  return 0;
}
