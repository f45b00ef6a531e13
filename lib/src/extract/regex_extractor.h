#pragma once
// The pattern extractor behind every number-literal extractor: a compiled
// pattern plus a routine that turns one matched text into a value.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/extractor.h"
#include "model/attr_text.h"
#include "model/extraction_priority.h"
#include "model/value.h"
#include "text/line_bytes.h"
#include "text/str_ranger.h"

namespace ravix::extract {

struct Literal {
  model::Value value;
  model::AttrKind kind = model::AttrKind::Number;
  model::Priority priority = model::priority::kPlain;
};

// Nothing when the matched text is not a literal after all (a second point
// …): the text then stays unrecognised. A literal that is one but cannot be
// held (1e29, a hex literal beyond 96 bits) is an error value instead.
using LiteralConversion = std::optional<Literal> (*)(std::string_view matched);
// The same for a literal that may read the current date (a time alone is
// today's, a date without its year this year's): it asks
// pipeline::local_now(ctx) when it needs it, and only then.
using DatedConversion = std::optional<Literal> (*)(std::string_view matched, const pipeline::EvalContext& ctx);

// False only for a line in which the pattern cannot match anywhere (one
// without "0x" or "0X" holds no hex literal). Such a look is far cheaper than
// a regex search, and most lines hold no literal of most kinds.
using Screen = bool (*)(std::string_view line);

// A screen for the radix literals: a '0' followed by `letter` (lower case)
// or its capital. One search for '0' instead of one per spelling.
bool holds_radix_prefix(std::string_view line, char letter);

// A screen for the date and time literals: `sep` with `before` digits right
// before it and `after` right after it ("2024-" of a date, "14:30" of a
// time). A line whose digits may lie beyond ASCII always passes: there the
// pattern's digits are Unicode's.
bool holds_digits_around(std::string_view line, char sep, size_t before, size_t after);

// The pattern's matches in ASCII text, found by hand, as (offset, length);
// for a pattern that every line is searched with.
using AsciiFinder = void (*)(std::string_view text, std::vector<std::pair<size_t, size_t>>& out);

// The compiled pattern, process-wide: compiled on its first use, so that
// building a calculator compiles nothing and a line that no screen lets
// through never compiles it.
using Pattern = const text::Regex& (*)();

class RegexExtractor : public Extractor {
 public:
  RegexExtractor(std::string_view name, Pattern pattern, LiteralConversion convert, Screen screen = nullptr,
                 AsciiFinder ascii = nullptr)
      : name_(name), pattern_(pattern), convert_(convert), screen_(screen), ascii_(ascii) {}
  RegexExtractor(std::string_view name, Pattern pattern, DatedConversion convert, Screen screen = nullptr,
                 AsciiFinder ascii = nullptr)
      : name_(name), pattern_(pattern), dated_(convert), screen_(screen), ascii_(ascii) {}

  // Reads only the first element (the whole line at extraction time) and
  // adds the literals found in it, in text order; possibly none.
  void find(const model::ElementList& list, pipeline::EvalContext& ctx, model::Elements& out) const override;
  std::string_view name() const override { return name_; }

 private:
  // needs_any_of(): the literal holds one of these bytes (a superscript a
  // byte past ASCII, a scientific number an 'e'), and a line without any of
  // them is passed over before its screen, by a test of bits that one read
  // of the line made for every pattern extractor.
  std::string_view name_;
  Pattern pattern_;
  LiteralConversion convert_ = nullptr;
  DatedConversion dated_ = nullptr;
  Screen screen_;
  AsciiFinder ascii_ = nullptr;
};

// A prefixed integer literal ("0x1f", "0o17", "0b101"): the two-character
// prefix is dropped and the rest read in `radix`, exactly up to 2^96 - 1.
std::optional<Literal> prefixed_integer(std::string_view matched, int radix, int64_t repr, int64_t priority);

}  // namespace ravix::extract
