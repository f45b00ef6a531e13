/*
 * Finds representation words (scientific, binary, hex, octal, decimal) in the first element's
 * text. Each match becomes a Unit-kind element whose value holds only the representation code.
 * make_repr_words builds the detector from the localizer's variant lists, with every word
 * registered under a short key.
 */
#include "eval/repr_extractor.h"

#include "eval/repr.h"

namespace ravix::eval {

namespace {

struct ReprWords {
  std::string_view loc_key;
  std::string_view key;
};

// Registration order matters: the first registration of a word wins.
constexpr ReprWords kReprWords[] = {
    {"scientific.variants", "sci"}, {"binary.variants", "bin"}, {"hex.variants", "hex"},
    {"octal.variants", "oct"},      {"decimal.variants", "dec"},
};

}  // namespace

std::shared_ptr<text::PhraseDetector> make_repr_words(const locale::Localizer& localizer) {
  auto words = std::make_shared<text::PhraseDetector>(true);
  for (const ReprWords& r : kReprWords)
    for (const std::string& word : localizer.variants(r.loc_key)) words->add(r.key, word);
  return words;
}

std::optional<text::ElementList> ReprExtractor::eval(const text::ElementList& list, EvalContext&) const {
  if (list.empty()) return std::nullopt;
  text::ElementList out;
  thread_local std::vector<text::PhraseMatch> found;  // reused: every line is searched
  words_->detect(list[0].attr_text.range(), found);
  for (const text::PhraseMatch& m : found) {
    const text::Substr& s = m.substr;
    // The match's value is the short key given at registration, such as "hex", which repr_of_key
    // maps back to its Repr code.
    out.push(text::Element{text::Value{}.with_repr(code(repr_of_key(m.value))),
                           text::AttrText(s, text::AttrKind::Unit, s.start, s.len)});
  }
  // With no matches the list is empty, not nothing.
  return out;
}

}  // namespace ravix::eval
