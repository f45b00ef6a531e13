#pragma once
// The named functions: one definition per function (its name, the words that
// call it, how many arguments it takes and its implementation). Filled once
// while the calculator is assembled, read-only afterwards; shared by the
// function extractor and evaluator.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/value.h"
#include "text/phrase_detector.h"
#include "text/prepared_detector.h"
#include "text/string_map.h"

namespace ravix::tz {
class ZoneCatalog;
}
namespace ravix::units {
class UnitArithmetic;
class UnitFactors;
}

namespace ravix::fns {

// What an implementation receives: the arguments (as many as the definition
// allows) and what the calculator lends the functions that need it.
struct FuncCall {
  std::span<const model::Value> args;
  const std::optional<model::DateTime>& clock;  // a current time a host pinned, if any
  const tz::ZoneCatalog* zones;        // the date functions' clock zone
  const units::UnitFactors* factors;   // angles in other units than radians
  const units::UnitArithmetic* arithmetic;  // roots of units (none: a unit stays as it is)
};

// Nothing when the arguments do not suit the function (the function stays
// unapplied); the error value when it applies but fails.
using FuncImpl = std::optional<model::Value> (*)(const FuncCall& call);

// max_args of a function that takes any number of arguments (min, max, gcd).
inline constexpr uint8_t kVariadic = 255;

struct FuncDef {
  std::string_view name;
  std::array<std::string_view, 2> words;  // an empty word is no word
  uint8_t min_args;
  uint8_t max_args;
  FuncImpl impl;
  // Only a word directly followed by "(" calls it: the word has other
  // meanings ("5 min" is minutes, "in exp" a representation).
  bool call_only = false;
  // Also written between its two arguments: "10 choose 3".
  bool infix = false;
};

// The words of the built-in functions (register_functions), entered when the
// library was built; nothing in the program that prepares them.
const text::PreparedDetector* prepared_function_words();

class FuncRegistry {
 public:
  FuncRegistry() : words_(true) {}

  // The words are normalised; the first registration of a word wins. The
  // definition must outlive the registry (the tables are static).
  void add(const FuncDef& def);
  // The definition alone, its words being among those taken over with
  // use_prepared_words().
  void add_without_words(const FuncDef& def);
  // The words as the build entered them (prepared_function_words()), into
  // a registry without words.
  void use_prepared_words(const text::PreparedDetector& words) { text::load_prepared(words, words_); }
  void lend(const tz::ZoneCatalog* zones, std::shared_ptr<const units::UnitFactors> factors,
            std::shared_ptr<const units::UnitArithmetic> arithmetic = nullptr);

  // The definition of `name`, or nullptr.
  const FuncDef* find(std::string_view name) const;
  // Nothing when `name` is unknown, there are fewer arguments than it needs
  // or the function has no answer; arguments beyond its maximum are not passed.
  std::optional<model::Value> call(std::string_view name, std::span<const model::Value> args,
                                  const std::optional<model::DateTime>& clock) const;

  // Function word -> function name.
  const text::PhraseDetector& words() const { return words_; }
  // Room for this many words, made once instead of grown word by word.
  void reserve_words(size_t words) { words_.reserve(words); }
  // Room for this many functions, so that entering the built-in ones does
  // not rehash as it grows.
  void reserve(size_t functions) { defs_.reserve(functions); }

 private:
  text::PhraseDetector words_;
  text::StringMap<const FuncDef*> defs_;
  const tz::ZoneCatalog* zones_ = nullptr;
  std::shared_ptr<const units::UnitFactors> factors_;
  std::shared_ptr<const units::UnitArithmetic> arithmetic_;
};

}  // namespace ravix::fns
