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

  // A sign at the start of an expression binds more loosely than the
  // operators above this (the power: -2^2 is -(2^2)) and more tightly than
  // the rest (-7 mod 3 is (-7) mod 3).
  static constexpr uint32_t kSignPrecedence = 35;

  // The first registration of a word keeps it; a later one is ignored.
  void add(std::string_view name, std::optional<uint32_t> precedence, const std::vector<std::string>& words,
           bool right_assoc = false);

  // Nothing for an operator that never splits a line: "(", ")", "in".
  std::optional<uint32_t> precedence(std::string_view name) const;
  // Whether a chain of this operator groups to the right (2^3^2 is 2^(3^2)).
  bool right_associative(std::string_view name) const;

  // How an operator splits a line; nullptr for one that never does.
  struct Split {
    std::string name;
    uint32_t precedence;
    bool right_assoc;
  };
  const Split* split(std::string_view name) const;
  const text::PhraseDetector& detector() const { return detector_; }

 private:
  // A dozen operators: a scan of short names beats hashing a key built for
  // every lookup, and the split stage asks once per operator per level.
  std::vector<Split> priorities_;
  text::PhraseDetector detector_;
};

// Fills the registry from the operator table, in the table's order, taking
// the localized words from the localizer.
void register_operators(OpRegistry& registry, const locale::Localizer& localizer);

}  // namespace ravix::op
