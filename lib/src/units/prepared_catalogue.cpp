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
  std::vector<const UnitEntry*> entries;
  units.for_each_entry([&](const UnitEntry& e) { entries.push_back(&e); });
  std::sort(entries.begin(), entries.end(), [](const UnitEntry* a, const UnitEntry* b) { return a->name < b->name; });
  std::vector<std::tuple<std::string, std::string, Decimal>> rows;
  factors.for_each([&](const std::string& name, const std::string& base, const Decimal& f) {
    rows.emplace_back(name, base, f);
  });
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b)); });

  std::string out =
      "// Generated at build time from the built-in vocabulary; do not edit.\n"
      "#include \"units/prepared_catalogue.h\"\n\n"
      "namespace ravix::units {\n\nnamespace {\n\n";
  // The table itself, slot for slot: loading it is taking it over.
  out += text::slots_source(units.detector().table(), "kWordSlots");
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
  out += "\nconstexpr size_t kWordCount = " + std::to_string(units.detector().size()) + ";\n";
  out += "constexpr size_t kLongestWord = " + std::to_string(longest) + ";\n";
  out += "\nconstexpr PreparedWindow kWindows[] = {\n";
  for (const auto& [first, n] : windows) out += "    {" + text::cpp_literal(first) + ", " + std::to_string(n) + "u},\n";
  if (windows.empty()) out += "    {\"\", 0u},\n";  // an array may not be empty; this entry changes nothing
  out += "};\n\nconstexpr PreparedEntry kEntries[] = {\n";
  for (const UnitEntry* e : entries)
    out += "    {" + text::cpp_literal(e->name) + ", " + text::cpp_literal(e->format) + ", " + std::to_string(e->priority) + "},\n";
  out += "};\n\nconstexpr PreparedFactor kFactors[] = {\n";
  for (const auto& [name, base, f] : rows) {
    out += "    {" + text::cpp_literal(name) + ", " + text::cpp_literal(base) + ", " + std::to_string(f.lo()) + "u, " +
           std::to_string(f.mid()) + "u, " + std::to_string(f.hi()) + "u, " + (f.is_negative() ? "true" : "false") +
           ", " + std::to_string(f.scale()) + "u},\n";
  }
  out +=
      "};\n\n}  // namespace\n\n"
      "const PreparedCatalogue* prepared_catalogue() {\n"
      "  static constexpr PreparedCatalogue catalogue{kWordSlots, kWordCount, kLongestWord, kWindows, kEntries, kFactors};\n"
      "  return &catalogue;\n}\n\n}  // namespace ravix::units\n";
  return out;
}

void load_prepared(const PreparedCatalogue& catalogue, UnitManager& units, UnitFactors& factors) {
  units.reserve(catalogue.entries.size(), 0);
  for (const PreparedEntry& e : catalogue.entries)
    units.set_entry(UnitEntry{std::string(e.name), std::string(e.format), e.priority});
  // The word table is compiled in, hashed and placed: the detector works on
  // it as it is (and copies it only if more words are added later).
  units.use_word_table(text::PhraseTable(catalogue.word_slots, catalogue.word_count));
  units.note_longest_word(catalogue.longest_word);
  for (const PreparedWindow& w : catalogue.windows) units.note_word_window(w.first, w.words);
  for (const PreparedFactor& f : catalogue.factors) {
    // Written from valid numbers by the same code, so always valid.
    if (auto factor = Decimal::from_parts(f.lo, f.mid, f.hi, f.negative, f.scale))
      factors.set(std::string(f.name), std::string(f.base), *factor);
  }
}

}  // namespace ravix::units
