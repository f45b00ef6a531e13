// Builds the unit catalogue from the built-in vocabulary the long way and
// writes it as C++ tables (see units/prepared_catalogue.h).
//   ravix_prepare_catalogue OUTPUT.cpp

#include <cstdio>
#include <fstream>
#include <optional>

#include "locale/localizer.h"
#include "units/catalogue.h"
#include "units/prepared_catalogue.h"

namespace ravix::units {
// This program is what makes the tables, so it has none.
const PreparedCatalogue* prepared_catalogue() { return nullptr; }
}  // namespace ravix::units

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  const ravix::locale::Localizer localizer{std::nullopt};
  ravix::units::UnitManager units;
  ravix::units::UnitFactors factors;
  ravix::units::build_catalogue(localizer, units, factors);

  const std::string source = ravix::units::prepared_source(units, factors);
  // Written only when it changed, so an unchanged catalogue rebuilds nothing.
  {
    std::ifstream old(argv[1], std::ios::binary);
    std::string current((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (old && current == source) return 0;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << source;
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
