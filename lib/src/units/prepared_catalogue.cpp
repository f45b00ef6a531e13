#include "units/prepared_catalogue.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "text/table_source.h"

namespace ravix::units {

std::string prepared_source(const UnitManager& units, const UnitFactors& factors) {
  // Sorted, so that the same catalogue always gives the same file.
  std::vector<std::pair<std::string_view, std::string_view>> words;
  units.detector().for_each([&](std::string_view word, std::string_view unit) { words.emplace_back(word, unit); });
  std::sort(words.begin(), words.end());
  // Copies of the entries, whose texts are the manager's.
  std::vector<UnitEntry> entries;
  units.for_each_entry([&](const UnitEntry& e) { entries.push_back(e); });
  std::sort(entries.begin(), entries.end(), [](const UnitEntry& a, const UnitEntry& b) { return a.name < b.name; });

  std::string out =
      "// Generated at build time from the built-in vocabulary; do not edit.\n"
      "#include \"units/prepared_catalogue.h\"\n\n"
      "namespace ravix::units {\n\nnamespace {\n\n";
  // The table itself, slot for slot: loading it is taking it over.
  out += text::packed_source(units.detector().table(), "kWords");
  // Window sizes as the detector works them out: every word counts for the
  // longest window, words of several tokens for their first token's.
  std::map<std::string_view, size_t> windows;
  size_t longest = 0;
  for (const auto& [word, unit] : words) {
    const size_t n = static_cast<size_t>(std::count(word.begin(), word.end(), ' ')) + 1;
    longest = std::max(longest, n);
    if (n > 1) {
      size_t& w = windows[word.substr(0, word.find(' '))];
      w = std::max(w, n);
    }
  }
  out += "\nconstexpr size_t kLongestWord = " + std::to_string(longest) + ";\n";
  out += "\nconstexpr PreparedWindow kWindows[] = {\n";
  for (const auto& [first, n] : windows)
    out += "    {text::PhraseTable::hash(" + text::cpp_literal(first) + "), " + std::to_string(n) + "u},\n";
  if (windows.empty()) out += "    {0u, 0u},\n";  // an array may not be empty; this entry changes nothing
  // The entries' texts in one text, a display format that is its name's
  // (most are) not written twice.
  std::string entry_text;
  std::string entry_rows;
  for (const UnitEntry& e : entries) {
    const size_t name_at = entry_text.size();
    entry_text += e.name;
    const size_t format_at = e.format == e.name ? name_at : entry_text.size();
    if (e.format != e.name) entry_text += e.format;
    entry_rows += "    {" + std::to_string(name_at) + "u, " + std::to_string(format_at) + "u, " + std::to_string(e.name.size()) +
                  "u, " + std::to_string(e.format.size()) + "u, " + std::to_string(e.priority) + ", " +
                  (e.currency ? "true" : "false") + "},\n";
  }
  if (entries.empty()) entry_rows = "    {0u, 0u, 0u, 0u, 0, false},\n";  // an array may not be empty
  out += "};\n\nconstexpr char kEntryText[] = " + text::cpp_literal(entry_text) + ";\n";
  out += "\nconstexpr PreparedEntry kEntries[] = {\n" + entry_rows;
  // In the table's own order (name, then base), which it searches.
  // The names and bases in one text, each written once.
  std::string factor_text;
  std::map<std::string, size_t, std::less<>> placed;
  const auto place = [&](std::string_view s) {
    if (auto it = placed.find(s); it != placed.end()) return it->second;
    const size_t at = factor_text.size();
    factor_text += s;
    placed.emplace(std::string(s), at);
    return at;
  };
  std::string factor_rows;
  size_t factor_count = 0;
  factors.for_each([&](std::string_view name, std::string_view base, const Decimal& f) {
    factor_rows += "    {" + std::to_string(place(name)) + "u, " + std::to_string(place(base)) + "u, " +
                   std::to_string(name.size()) + "u, " + std::to_string(base.size()) + "u, Decimal::from_valid_parts(" +
                   std::to_string(f.lo()) + "u, " + std::to_string(f.mid()) + "u, " + std::to_string(f.hi()) + "u, " +
                   (f.is_negative() ? "true" : "false") + ", " + std::to_string(f.scale()) + ")},\n";
    ++factor_count;
  });
  if (factor_count == 0) factor_rows = "    {0u, 0u, 0u, 0u, Decimal()},\n";  // an array may not be empty
  out += "};\n\nconstexpr char kFactorText[] = " + text::cpp_literal(factor_text) + ";\n";
  out += "\nconstexpr PreparedFactorRow kFactors[] = {\n" + factor_rows;
  out +=
      "};\n\n}  // namespace\n\n"
      "const PreparedCatalogue* prepared_catalogue() {\n"
      "  static constexpr PreparedCatalogue catalogue{kWords, kLongestWord, kWindows,\n"
      "      std::span<const PreparedEntry>(kEntries, std::size_t{" + std::to_string(entries.size()) + "}),\n"
      "      std::string_view(kEntryText, std::size_t{" + std::to_string(entry_text.size()) + "}),\n"
      "      std::span<const PreparedFactorRow>(kFactors, std::size_t{" + std::to_string(factor_count) + "}),\n"
      "      std::string_view(kFactorText, std::size_t{" + std::to_string(factor_text.size()) + "})};\n"
      "  return &catalogue;\n}\n\n}  // namespace ravix::units\n";
  return out;
}

void load_prepared(const PreparedCatalogue& catalogue, UnitManager& units, UnitFactors& factors) {
  // The entries are the program's own: taken over, not copied.
  units.use_prepared_entries(catalogue.entries, catalogue.entry_text);
  // The word table is compiled in, hashed and placed: the detector works on
  // it as it is (and copies it only if more words are added later).
  units.use_word_table(text::PhraseTable(catalogue.words));
  units.note_longest_word(catalogue.longest_word);
  units.reserve_word_windows(catalogue.windows.size());
  for (const PreparedWindow& w : catalogue.windows) units.note_word_window(w.first_hash, w.words);
  factors = UnitFactors(catalogue.factors, catalogue.factor_text);
}

}  // namespace ravix::units
