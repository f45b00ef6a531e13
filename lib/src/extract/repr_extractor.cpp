#include "extract/repr_extractor.h"

#include "model/repr.h"
#include "model/thread_scratch.h"

namespace ravix::extract {

namespace {

struct ReprWords {
  std::string_view loc_key;
  std::string_view key;
};

// Registration order matters: the first registration of a word wins.
constexpr ReprWords kReprWords[] = {
    {"scientific.variants", "sci"}, {"binary.variants", "bin"}, {"hex.variants", "hex"},
    {"octal.variants", "oct"},      {"decimal.variants", "dec"}, {"unix_time.variants", "unix"},
    {"unix_date.variants", "unixdate"},
};

}  // namespace

std::shared_ptr<text::PhraseDetector> make_repr_words(const locale::Localizer& localizer) {
  auto words = std::make_shared<text::PhraseDetector>(true);
  for (const ReprWords& r : kReprWords)
    for (const std::string& word : localizer.variants(r.loc_key)) words->add(r.key, word);
  return words;
}

std::optional<model::ElementList> ReprExtractor::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  if (list.empty()) return std::nullopt;
  model::ElementList out;
  const model::ThreadScratch<std::vector<text::PhraseMatch>> found;
  words_->detect(list[0].attr_text.range(), *found);
  for (const text::PhraseMatch& m : *found) {
    const text::Substr& s = m.substr;
    out.push(model::Element{model::Value{}.with_repr(model::code(model::repr_of_key(m.value))),
                           model::AttrText(s, model::AttrKind::Unit, s.start, s.len)});
  }
  return out;
}

}  // namespace ravix::extract
