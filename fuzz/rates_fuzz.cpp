// A hostile rates document: the reader on its own, then applied to a fresh
// calculator that converts between the codes it now knows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "currency/rates_document.h"
#include "ravix/calculator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view document(reinterpret_cast<const char*>(data), size);

  const std::vector<ravix::currency::Rate> rates = ravix::currency::read_rates(document);
  for (size_t i = 1; i < rates.size(); ++i)
    if (!(rates[i - 1].code < rates[i].code)) __builtin_trap();  // promised: ascending, one per code

  ravix::Calculator calc{ravix::CalcConfig{}};
  calc.apply_rates(document);
  ravix::ComputeRequest request{{"30 USD in EUR", "1 EUR + 2 USD", "10 $ in €"}, std::nullopt};
  // The first codes of the document in sums and conversions of their own.
  for (size_t i = 0; i < rates.size() && i < 4; ++i) {
    const std::string& code = rates[i].code;
    const std::string& other = rates[(i + 1) % rates.size()].code;
    request.lines.push_back("12.5 " + code + " in " + other);
    request.lines.push_back("3 " + code + " + 4 " + other);
  }
  calc.compute(request);
  return 0;
}
