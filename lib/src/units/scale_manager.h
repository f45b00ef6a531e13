#pragma once
// Scale words (thousand, million, billion): word -> scale name, and scale
// name -> power of ten.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locale/localizer.h"
#include "text/phrase_detector.h"
#include "text/prepared_detector.h"
#include "text/string_map.h"

namespace ravix::units {

// The scale words of the built-in vocabulary, entered when the library was
// built; nothing in the program that prepares them.
const text::PreparedDetector* prepared_scale_words();

class ScaleManager {
 public:
  // Case-sensitive: "Thousand" is a scale word, "THOUSAND" is not.
  ScaleManager() : detector_(false) {}

  // Words normalised, first registration of a word wins.
  void register_scale(const std::string& name, int exponent, const std::vector<std::string>& words);

  // The words as the build entered them (prepared_scale_words()), into a
  // manager without words; the scales follow with register_scale(…, {}).
  void use_prepared_words(const text::PreparedDetector& words) { text::load_prepared(words, detector_); }

  std::optional<int> exponent(std::string_view name) const;
  const text::PhraseDetector& detector() const { return detector_; }

 private:
  text::PhraseDetector detector_;
  text::StringMap<int> exponents_;
};

// "k" (thousand), "M" (million), "b" (billion), with the words of the
// vocabulary.
void register_scale_words(const locale::Localizer& loc, ScaleManager& scales);

}  // namespace ravix::units
