/*
 * Builds the detector of representation words and finds them in a line. make_repr_words loads the
 * prepared built-in words when the locale is empty, or else adds each locale variant under its
 * representation's name; find turns each match's name back into a representation.
 */
#include "extract/repr_extractor.h"

#include "model/repr.h"
#include "model/thread_scratch.h"

namespace ravix::extract {

namespace {

// Pairs a vocabulary key with the representation its words name.
struct ReprWords {
  std::string_view loc_key;
  model::Repr repr;
};

// Registration order matters: the first registration of a word wins.
constexpr ReprWords kReprWords[] = {
    {"scientific.variants", model::Repr::Scientific}, {"binary.variants", model::Repr::Binary},
    {"hex.variants", model::Repr::Hex},               {"octal.variants", model::Repr::Octal},
    {"decimal.variants", model::Repr::Decimal},       {"unix_time.variants", model::Repr::UnixTime},
    {"unix_date.variants", model::Repr::UnixDate},
};

}  // namespace

std::shared_ptr<text::PhraseDetector> make_repr_words(const locale::Localizer& localizer) {
  auto words = std::make_shared<text::PhraseDetector>(true);
  // Without a locale file the words are the built-in ones the build entered.
  if (const text::PreparedDetector* prepared = prepared_repr_words(); prepared && localizer.locale().size() == 0) {
    text::load_prepared(*prepared, *words);
    return words;
  }
  for (const ReprWords& r : kReprWords)
    for (const std::string& word : localizer.variants(r.loc_key)) words->add(model::name(r.repr), word);
  return words;
}

void ReprExtractor::find(const model::ElementList& list, pipeline::EvalContext&, model::Elements& out) const {
  const model::ThreadScratch<std::vector<text::PhraseMatch>> found;
  words_->detect(list[0].attr_text.range(), *found);
  for (const text::PhraseMatch& m : *found) {
    const text::Substr& s = m.substr;
    // repr_of_name inverts the model::name key the words were added under.
    out.emplace_back(model::Value{}.with_repr(model::repr_of_name(m.value)),
                     model::AttrText(s, model::AttrKind::Unit, s.start, s.len));
  }
}

}  // namespace ravix::extract
