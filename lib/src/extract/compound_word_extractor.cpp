#include "extract/compound_word_extractor.h"

#include <variant>
#include <vector>

#include "units/superscript.h"

namespace ravix::extract {

namespace {

constexpr model::Priority kUnitPriority = 10;
constexpr std::string_view kDots[] = {"·", "⋅"};
// What the tokenizer cuts words at, besides spaces.
constexpr std::string_view kCuts = " \t$=+-*/!^%():";

// Where a run of superscript characters that ends the word begins; the
// word's size when it has none.
size_t power_start(std::string_view word) {
  for (size_t i = 0; i < word.size(); ++i) {
    std::optional<units::SuperscriptNumber> s = units::read_superscript(word.substr(i));
    if (s && i + s->bytes == word.size()) return i;
  }
  return word.size();
}

// Whether the text holds a middle dot (· ⋅) or a superscript digit or minus
// (¹ ² ³ as C2 xx, the others as E2 81 xx): one pass over the bytes.
bool has_marks(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0xC2) continue;
    const auto d = static_cast<unsigned char>(text[i + 1]);
    if (c == 0xC2 && (d == 0xB7 || d == 0xB2 || d == 0xB3 || d == 0xB9)) return true;
    if (c == 0xE2 && (d == 0x81 || (d == 0x8B && i + 2 < text.size() && text[i + 2] == '\x85'))) return true;
  }
  return false;
}

bool has_dot_or_power(std::string_view word) {
  for (std::string_view d : kDots)
    if (word.find(d) != std::string_view::npos) return true;
  return power_start(word) < word.size();
}

// The length of a number and a middle dot that open the word ("36·" of
// "36·km"); 0 when it opens with neither.
size_t number_and_dot(std::string_view word) {
  const size_t digits = word.find_first_not_of("0123456789.");
  if (digits == 0 || digits == std::string_view::npos) return 0;
  for (std::string_view d : kDots)
    if (word.substr(digits, d.size()) == d && digits + d.size() < word.size()) return digits + d.size();
  return 0;
}

}  // namespace

std::optional<std::string> CompoundWordExtractor::unit_word(std::string_view word) const {
  std::vector<text::PhraseMatch> found = units_->detector().detect(text::Substr{word, 0, word.size()});
  if (found.size() != 1 || found[0].substr.len != word.size()) return std::nullopt;
  return std::string(found[0].value);
}

std::optional<std::string> CompoundWordExtractor::read_word(std::string_view word) const {
  std::string unit;
  size_t at = 0;
  while (at <= word.size()) {
    size_t end = word.size(), step = 0;
    for (std::string_view d : kDots) {
      const size_t hit = word.find(d, at);
      if (hit != std::string_view::npos && hit < end) {
        end = hit;
        step = d.size();
      }
    }
    std::string_view part = word.substr(at, end - at);
    std::optional<std::string> name = unit_word(part);  // m² is a word of its own
    if (!name) {
      const size_t p = power_start(part);
      name = p > 0 ? unit_word(part.substr(0, p)) : std::nullopt;
      if (!name) return std::nullopt;
      if (p < part.size()) {
        const int n = units::read_superscript(part.substr(p))->value;
        auto raised = arithmetic_->power(*name, Decimal::from_int(n));
        if (!std::holds_alternative<units::ScaledUnit>(raised)) return std::nullopt;
        name = std::get<units::ScaledUnit>(raised).unit;
      }
    }
    if (unit.empty()) {
      unit = *name;
    } else {
      auto product = arithmetic_->product(unit, *name, false);
      const units::ScaledUnit* s = std::get_if<units::ScaledUnit>(&product);
      if (!s || !(s->multiplier == Decimal::from_int(1)) || s->unit.empty()) return std::nullopt;
      unit = s->unit;
    }
    if (step == 0) break;
    at = end + step;
  }
  return unit;
}

void CompoundWordExtractor::find(const model::ElementList& list, pipeline::EvalContext&, model::Elements& out) const {
  const text::Substr line = list[0].attr_text.range();
  const std::string_view text = line.as_str();
  // Only a middle dot or a superscript digit makes such a word; most lines
  // have none (and "°" or "€" are no reason to look at every word).
  if (!has_marks(text)) return;
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = text.find_first_not_of(kCuts, i);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(text.find_first_of(kCuts, start), text.size());
    i = end;
    std::string_view word = text.substr(start, end - start);
    // "36·km": a number times a unit, the dot for the multiplication; the
    // number is the number extractor's, the unit this one's.
    const size_t after_number = number_and_dot(word);
    word.remove_prefix(after_number);
    std::optional<std::string> unit;
    if (after_number > 0 && !has_dot_or_power(word)) {
      unit = unit_word(word);
    } else if (has_dot_or_power(word) && !unit_word(word)) {
      unit = read_word(word);
    }
    if (!unit) continue;
    const size_t at = line.start + start + after_number;
    model::AttrText range(text::Substr{line.text, at, word.size()}, model::AttrKind::Unit, at, word.size());
    out.emplace_back(model::Value{}.with_unit(*unit), std::move(range), kUnitPriority);
  }
}

}  // namespace ravix::extract
