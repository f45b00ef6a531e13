#pragma once
// The operator vocabulary: each operator's words and, for the operators that
// split a line, their precedence.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "locale/localizer.h"
#include "op/op_names.h"
#include "text/phrase_detector.h"
#include "text/prepared_detector.h"

namespace ravix::op {

// The words of the operators of the built-in vocabulary, entered when the
// library was built; nothing in the program that prepares them.
const text::PreparedDetector* prepared_operator_words();

class OpRegistry {
 public:
  // Operator words are found whatever their case ("10 MOD 3").
  OpRegistry() : detector_(true) {}

  // A sign at the start of an expression binds more loosely than the
  // operators above this (the power: -2^2 is -(2^2)) and more tightly than
  // the rest (-7 mod 3 is (-7) mod 3).
  static constexpr uint32_t kSignPrecedence = 35;

  // The first registration of a word keeps it; a later one is ignored.
  // The words are listed under the operator's internal name (op_names.h).
  void add(Op op, std::optional<uint32_t> precedence, const std::vector<std::string>& words,
           bool right_assoc = false);

  // Nothing for an operator that never splits a line: "(", ")", "in".
  std::optional<uint32_t> precedence(Op op) const;
  // Whether a chain of this operator groups to the right (2^3^2 is 2^(3^2)).
  bool right_associative(Op op) const;

  // How an operator splits a line; nullptr for one that never does.
  struct Split {
    Op op = Op::Plus;
    uint32_t precedence = 0;
    bool right_assoc = false;
    bool splits = false;
  };
  const Split* split(Op op) const {
    const Split& s = splits_[static_cast<size_t>(op)];
    return s.splits ? &s : nullptr;
  }
  const text::PhraseDetector& detector() const { return detector_; }
  // Room for this many words, made once instead of grown word by word.
  void reserve_words(size_t words) { detector_.reserve(words); }
  // The words as the build entered them (prepared_operator_words()), into
  // an empty registry.
  void use_prepared_words(const text::PreparedDetector& words) { text::load_prepared(words, detector_); }

 private:
  // Indexed by the operator: the split stage asks once per operator per level.
  std::array<Split, kOpCount> splits_{};
  text::PhraseDetector detector_;
};

// Fills the registry from the operator table, in the table's order, taking
// the localized words from the localizer.
void register_operators(OpRegistry& registry, const locale::Localizer& localizer);

}  // namespace ravix::op
