#pragma once
// Numbers written in words, as people say them: "twenty five", "three
// hundred", "two million", "a dozen", "half a cup". The words are
// vocabulary ("number_*.variants"), so another language adds its own.
//
// A run of number words next to each other (spaces or a hyphen apart) is read
// left to right the way it is said; where a word cannot continue the number
// ("five five", "twenty thirty"), one number ends and the next begins. An
// article counts only before a multiplying or counting word or after a
// fraction, so "a" stays the unit it is elsewhere. A multiplying word right
// after a written number ("3 million") is left to the scale words.

#include <memory>
#include <vector>

#include "extract/extractor.h"
#include "decimal/decimal.h"
#include "locale/localizer.h"
#include "text/phrase_detector.h"
#include "text/prepared_detector.h"
#include "text/string_map.h"

namespace ravix::extract {

// The number words of the built-in vocabulary, entered when the library was
// built; nothing in the program that prepares them.
const text::PreparedDetector* prepared_number_words();

class NumberWords {
 public:
  enum class Kind : uint8_t { Unit, Ten, Hundred, Big, Count, Fraction, Article };
  struct Word {
    Kind kind;
    decimal::Decimal value;
  };
  struct Found {
    text::Substr substr;
    decimal::Decimal value;
  };

  explicit NumberWords(const locale::Localizer& localizer);
  const text::PhraseDetector& detector() const { return detector_; }

  // The numbers in `range`, in text order.
  std::vector<Found> read(const text::Substr& range) const;

 private:
  text::PhraseDetector detector_;
  text::StringMap<Word> words_;
};

class NumberWordExtractor : public Extractor {
 public:
  // The words are all entered: a line holding no byte they may start with
  // is passed over by the combiner.
  explicit NumberWordExtractor(std::shared_ptr<const NumberWords> words) : words_(std::move(words)) {
    needs_any_of(words_->detector().line_needs());
  }

  void find(const model::ElementList& list, pipeline::EvalContext& ctx, model::Elements& out) const override;
  std::string_view name() const override { return "NumberWordExtractor"; }

 private:
  std::shared_ptr<const NumberWords> words_;
};

}  // namespace ravix::extract
