#include "text/prepared_detector.h"

#include <algorithm>
#include <map>

#include "text/table_source.h"

namespace ravix::text {

std::string prepared_detector_source(const PhraseDetector& detector, std::string_view name) {
  // Window sizes as the detector works them out from its phrases (see
  // PhraseDetector::note_entered), sorted so that the same words always
  // give the same file.
  std::map<std::string, size_t> windows;
  size_t longest = 0;
  detector.for_each([&](std::string_view phrase, std::string_view) {
    const size_t n = static_cast<size_t>(std::count(phrase.begin(), phrase.end(), ' ')) + 1;
    longest = std::max(longest, n);
    if (n > 1) {
      size_t& w = windows[std::string(phrase.substr(0, phrase.find(' ')))];
      w = std::max(w, n);
    }
  });
  const std::string id(name);
  std::string out = packed_source(detector.table(), id + "Table");
  out += "constexpr text::PreparedDetector::Window " + id + "Windows[] = {\n";
  for (const auto& [first, n] : windows)
    out += "    {text::PhraseTable::hash(" + cpp_literal(first) + "), " + std::to_string(n) + "u},\n";
  if (windows.empty()) out += "    {0u, 0u},\n";  // an array may not be empty; the span leaves it out
  out += "};\n";
  // The count as a size_t: a bare 0u is also a null pointer, which makes the
  // span's (pointer, pointer) constructor a candidate on some libraries.
  out += "constexpr text::PreparedDetector " + id + "{" + id + "Table, std::span<const text::PreparedDetector::Window>(" +
         id + "Windows, std::size_t{" + std::to_string(windows.size()) + "}), " + std::to_string(longest) + "u};\n";
  return out;
}

void load_prepared(const PreparedDetector& prepared, PhraseDetector& detector) {
  detector.use_table(PhraseTable(prepared.table));
  detector.note_longest(prepared.longest);
  if (!prepared.windows.empty()) detector.reserve_windows(prepared.windows.size());
  for (const PreparedDetector::Window& w : prepared.windows) detector.note_window_of(w.first_hash, w.words);
}

}  // namespace ravix::text
