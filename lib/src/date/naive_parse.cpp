#include "date/naive_parse.h"

#include <sstream>
#include <string>

namespace ravix::date {

std::optional<text::NaiveDateTime> parse_naive(std::string_view text, const char* format) {
  std::istringstream in{std::string(text)};
  ::date::local_seconds t;
  in >> ::date::parse(format, t);
  // A format that matches only a prefix leaves the rest unread.
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return text::NaiveDateTime{t};
}

}  // namespace ravix::date
