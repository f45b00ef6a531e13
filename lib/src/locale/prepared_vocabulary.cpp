#include "locale/prepared_vocabulary.h"

#include "text/table_source.h"

namespace ravix::locale {

std::string prepared_vocabulary_source(const StringsParser& parsed) {
  return "// Generated at build time from the built-in vocabulary; do not edit.\n"
         "#include \"locale/prepared_vocabulary.h\"\n\n"
         "namespace ravix::locale {\n\nnamespace {\n\n" +
         text::packed_source(parsed.table(), "kTable") +
         "\n}  // namespace\n\n"
         "const PreparedVocabulary* prepared_vocabulary() {\n"
         "  static constexpr PreparedVocabulary vocabulary{kTable};\n"
         "  return &vocabulary;\n}\n\n}  // namespace ravix::locale\n";
}

}  // namespace ravix::locale
