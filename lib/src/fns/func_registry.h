#pragma once
// The named functions: the words that call them and the handlers that
// compute them. Filled once while the calculator is assembled, read-only
// afterwards; shared by the function extractor and evaluator.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/value.h"
#include "text/phrase_detector.h"
#include "text/string_map.h"

namespace ravix::fns {

// Several function names share one handler, which dispatches on the name.
class FuncHandler {
 public:
  virtual ~FuncHandler() = default;
  // Nothing when the arguments do not suit the function; the error value when
  // the function applies but fails in a way that ends the line. `clock` is a
  // current time a host pinned, if any.
  virtual std::optional<model::Value> call(std::string_view name, std::span<const model::Value> args,
                                          const std::optional<model::DateTime>& clock) const = 0;
};

class FuncRegistry {
 public:
  FuncRegistry() : words_(true) {}

  // The words are normalised; the first registration of a word wins.
  void add(std::string_view name, std::span<const std::string_view> words, std::shared_ptr<const FuncHandler> handler);
  // Nothing when `name` has no handler or the handler has no answer.
  std::optional<model::Value> call(std::string_view name, std::span<const model::Value> args,
                                  const std::optional<model::DateTime>& clock) const;

  // Function word -> function name.
  const text::PhraseDetector& words() const { return words_; }

 private:
  text::PhraseDetector words_;
  text::StringMap<std::shared_ptr<const FuncHandler>> handlers_;
};

}  // namespace ravix::fns
