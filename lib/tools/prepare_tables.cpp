// Builds the tables of the built-in vocabulary the long way and writes them
// as C++ source: the unit catalogue (see units/prepared_catalogue.h) and the
// parsed vocabulary itself (see locale/prepared_vocabulary.h), what the
// system's zone index holds (see tz/prepared_zone_index.h), and the currency
// words (see currency/prepared_currency_words.h), and the phrase detectors of
// the other built-in vocabularies (see text/prepared_detector.h).
//   ravix_prepare_tables CATALOGUE.cpp VOCABULARY.cpp ZONE_INDEX.cpp CURRENCY_WORDS.cpp WORDS.cpp

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "currency/prepared_currency_words.h"
#include "locale/localizer.h"
#include "locale/prepared_vocabulary.h"
#include "extract/number_word_extractor.h"
#include "extract/repr_extractor.h"
#include "fns/builtin_fns.h"
#include "fns/func_registry.h"
#include "op/op_registry.h"
#include "pipeline/variable_table.h"
#include "text/prepared_detector.h"
#include "tz/prepared_zone_index.h"
#include "tz/zone_catalog.h"
#include "units/catalogue.h"
#include "units/prepared_catalogue.h"
#include "units/scale_manager.h"

// This program is what makes the tables, so it has none: the Localizer
// parses the embedded file and the catalogue is built from it.
namespace ravix::units {
const PreparedCatalogue* prepared_catalogue() { return nullptr; }
const text::PreparedDetector* prepared_scale_words() { return nullptr; }
}  // namespace ravix::units
namespace ravix::locale {
const PreparedVocabulary* prepared_vocabulary() { return nullptr; }
}  // namespace ravix::locale
namespace ravix::currency {
const PreparedCurrencyWords* prepared_currency_words() { return nullptr; }
}  // namespace ravix::currency
namespace ravix::extract {
const text::PreparedDetector* prepared_number_words() { return nullptr; }
const text::PreparedDetector* prepared_repr_words() { return nullptr; }
}  // namespace ravix::extract
namespace ravix::fns {
const text::PreparedDetector* prepared_function_words() { return nullptr; }
const text::PreparedDetector* prepared_constant_words() { return nullptr; }
std::span<const Decimal> prepared_constant_numbers() { return {}; }
}  // namespace ravix::fns
namespace ravix::op {
const text::PreparedDetector* prepared_operator_words() { return nullptr; }
}  // namespace ravix::op
namespace ravix::tz {
const PreparedZoneIndex& prepared_zone_index() {
  static constexpr PreparedZoneIndex none{};
  return none;
}
}  // namespace ravix::tz

namespace {

// Written only when it changed, so that unchanged tables rebuild nothing.
bool write_if_changed(const char* program, const char* path, const std::string& source) {
  {
    std::ifstream old(path, std::ios::binary);
    std::string current((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (old && current == source) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << source;
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", program, path);
    return false;
  }
  return true;
}

// The detectors built the long way from the built-in vocabulary, each with
// the function that hands it out.
std::string prepared_words_source(const ravix::locale::Localizer& localizer) {
  using namespace ravix;
  std::string out =
      "// Generated at build time from the built-in vocabulary; do not edit.\n"
      "#include \"extract/number_word_extractor.h\"\n"
      "#include \"extract/repr_extractor.h\"\n"
      "#include \"fns/builtin_fns.h\"\n"
      "#include \"fns/func_registry.h\"\n"
      "#include \"op/op_registry.h\"\n"
      "#include \"units/scale_manager.h\"\n"
      "#include \"text/prepared_detector.h\"\n\n"
      "namespace ravix {\n\nnamespace {\n\n";
  std::string accessors;
  auto add = [&](const text::PhraseDetector& detector, std::string_view name, std::string_view accessor) {
    out += text::prepared_detector_source(detector, name) + "\n";
    accessors += "const text::PreparedDetector* " + std::string(accessor) + "() { return &" + std::string(name) + "; }\n";
  };
  op::OpRegistry operators;
  op::register_operators(operators, localizer);
  add(operators.detector(), "kOperatorWords", "op::prepared_operator_words");
  fns::FuncRegistry functions;
  fns::register_functions(functions, tz::ZoneCatalog::system(), nullptr, nullptr);
  add(functions.words(), "kFunctionWords", "fns::prepared_function_words");
  pipeline::VariableTable::Shared constants;
  for (auto& [name, value] : fns::constants()) constants.set(name, std::move(value));
  add(constants.detector(), "kConstantWords", "fns::prepared_constant_words");
  // The constants' numbers as the number type holds them (a wide one too:
  // its scale is past the fixed form's). Digits it cannot read leave the
  // table empty, and a calculator parses them again to the same error.
  const std::vector<std::optional<Decimal>> constant_numbers = fns::constant_numbers();
  std::string rows;
  bool all_read = !constant_numbers.empty();
  for (const std::optional<Decimal>& n : constant_numbers) {
    if (!n) {
      all_read = false;
      break;
    }
    rows += "    Decimal::from_valid_parts(" + std::to_string(n->lo()) + "u, " + std::to_string(n->mid()) + "u, " +
            std::to_string(n->hi()) + "u, " + (n->is_negative() ? "true" : "false") + ", " +
            std::to_string(n->scale()) + "),\n";
  }
  if (all_read) {
    out += "constexpr Decimal kConstantNumbers[] = {\n" + rows + "};\n\n";
    accessors += "std::span<const Decimal> fns::prepared_constant_numbers() { return kConstantNumbers; }\n";
  } else {
    accessors += "std::span<const Decimal> fns::prepared_constant_numbers() { return {}; }\n";
  }
  units::ScaleManager scales;
  units::register_scale_words(localizer, scales);
  add(scales.detector(), "kScaleWords", "units::prepared_scale_words");
  const extract::NumberWords numbers(localizer);
  add(numbers.detector(), "kNumberWords", "extract::prepared_number_words");
  add(*extract::make_repr_words(localizer), "kReprWords", "extract::prepared_repr_words");
  return out + "}  // namespace\n\n" + accessors + "\n}  // namespace ravix\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s CATALOGUE.cpp VOCABULARY.cpp ZONE_INDEX.cpp CURRENCY_WORDS.cpp WORDS.cpp\n", argv[0]);
    return 2;
  }
  const ravix::locale::Localizer localizer{std::nullopt};
  ravix::units::UnitManager units;
  ravix::units::UnitFactors factors;
  ravix::units::build_catalogue(localizer, units, factors);

  const bool ok =
      write_if_changed(argv[0], argv[1], ravix::units::prepared_source(units, factors)) &&
      write_if_changed(argv[0], argv[2], ravix::locale::prepared_vocabulary_source(localizer.builtin())) &&
      write_if_changed(argv[0], argv[3], ravix::tz::prepared_zone_index_source(ravix::tz::ZoneCatalog::system_dir())) &&
      write_if_changed(argv[0], argv[4], ravix::currency::prepared_currency_words_source(localizer.builtin())) &&
      write_if_changed(argv[0], argv[5], prepared_words_source(localizer));
  return ok ? 0 : 1;
}
