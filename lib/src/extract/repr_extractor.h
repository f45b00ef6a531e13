#pragma once
// Finds the words that name a representation ("hex", "binary", "scientific"
// …): the target of "255 in hex".

#include <memory>

#include "extract/extractor.h"
#include "locale/localizer.h"
#include "text/phrase_detector.h"
#include "text/prepared_detector.h"

namespace ravix::extract {

// A case-insensitive detector from representation word to its key ("sci",
// "bin", "hex", "oct", "dec"), filled from the vocabulary.
std::shared_ptr<text::PhraseDetector> make_repr_words(const locale::Localizer& localizer);
// Its words from the built-in vocabulary, entered when the library was
// built; nothing in the program that prepares them.
const text::PreparedDetector* prepared_repr_words();

class ReprExtractor : public Extractor {
 public:
  // The words are all entered: a line holding no byte they may start with
  // is passed over by the combiner.
  explicit ReprExtractor(std::shared_ptr<const text::PhraseDetector> words) : words_(std::move(words)) {
    needs_any_of(words_->line_needs());
  }

  void find(const model::ElementList& list, pipeline::EvalContext& ctx, model::Elements& out) const override;
  std::string_view name() const override { return "ReprExtractor"; }

 private:
  std::shared_ptr<const text::PhraseDetector> words_;
};

}  // namespace ravix::extract
