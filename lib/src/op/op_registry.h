#pragma once
// The operator vocabulary: each operator's words and, for the operators that
// split a line, their precedence.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "locale/localizer.h"
#include "text/phrase_detector.h"

namespace ravix::op {

class OpRegistry {
 public:
  // Operator words are found whatever their case ("10 MOD 3").
  OpRegistry() : detector_(true) {}

  // The first registration of a word keeps it; a later one is ignored.
  void add(std::string_view name, std::optional<uint32_t> precedence, const std::vector<std::string>& words);

  // Nothing for an operator that never splits a line: "(", ")", "in".
  std::optional<uint32_t> precedence(std::string_view name) const;
  const text::PhraseDetector& detector() const { return detector_; }

 private:
  // A dozen operators: a scan of short names beats hashing a key built for
  // every lookup, and the split stage asks once per operator per level.
  std::vector<std::pair<std::string, uint32_t>> priorities_;
  text::PhraseDetector detector_;
};

// Fills the registry from the operator table, in the table's order, taking
// the localized words from the localizer.
void register_operators(OpRegistry& registry, const locale::Localizer& localizer);

}  // namespace ravix::op
