#pragma once
// A PCRE2 pattern, as the regular-expression wrapper compiles it (UTF and
// UCP), rewritten for JavaScript's RegExp with the `u` flag, for the browser
// build that has no PCRE2. Unicode-aware classes (\d, \w, \s, \h) become
// the property classes PCRE2 gives them under UCP, since JavaScript's are
// ASCII; \b is rebuilt from that \w. Constructs with no faithful rewrite are
// refused rather than approximated.

#include <string>
#include <string_view>

namespace ravix::text {

struct JsPattern {
  std::string source;  // empty when refused
  std::string error;   // why it was refused
};

JsPattern js_regex_pattern(std::string_view pcre);

}  // namespace ravix::text
