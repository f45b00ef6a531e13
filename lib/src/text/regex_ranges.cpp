// The helpers over matches that do not depend on the regular-expression
// engine behind Regex (PCRE2 natively, RegExp in the browser build).
#include "text/regex.h"

namespace ravix::text {

std::vector<Substr> find_all(const Substr& range, const Regex& re) {
  std::vector<Substr> out;
  for (const Regex::Match& m : re.find_all(range.as_str()))
    out.push_back(Substr{range.text, range.start + m.start, m.len});
  return out;
}

std::vector<Substr> fill_gaps(const std::vector<Substr>& matches, const Substr& window) {
  std::vector<Substr> out;
  if (matches.empty()) return out;
  size_t cursor = window.start;
  for (const Substr& m : matches) {
    if (m.start > cursor) out.push_back(Substr{window.text, cursor, m.start - cursor});
    out.push_back(m);
    cursor = m.end();
  }
  if (cursor < window.end()) out.push_back(Substr{window.text, cursor, window.end() - cursor});
  return out;
}

}  // namespace ravix::text
