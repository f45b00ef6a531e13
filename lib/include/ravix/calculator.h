#pragma once
// The calculator: lines of text in, formatted answers and highlight segments out.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ravix/error.h"

namespace ravix {

namespace currency {
struct Rate;
}

struct CalcConfig {
  // A downloaded vocabulary file read in front of the built-in English one.
  std::optional<std::string> locale_path;

  // CalcConfig { locale_path: Some("/tmp/de.strings") }
  std::string debug_string() const;
};

struct ComputeRequest {
  std::vector<std::string> lines;      // computed unchanged, in order
  std::optional<uint32_t> precision;   // decimals of the answers; 2 when absent
};

struct HighlightSegment {
  std::string text;
  std::string kind;  // "Number", "Op", "Unit", "Func", "Var", or "" for plain text

  bool operator==(const HighlightSegment&) const = default;
};

struct LineResult {
  std::optional<std::string> result;
  std::vector<HighlightSegment> segments;
  // Present exactly when result is absent: why the line has no answer.
  std::optional<LineError> error;
};

class Calculator {
 public:
  explicit Calculator(const CalcConfig& config);
  ~Calculator();
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  // One result per line; all lines of one call share their variables.
  std::vector<LineResult> compute(const ComputeRequest& request) const;

  // Applies a rates document (JSON with a "rates" object of code -> number):
  // every code becomes a currency unit with its rate.
  void apply_rates(std::string_view document);
  // The same for a document already read (currency::read_rates).
  void apply_rates(const std::vector<currency::Rate>& rates);

  // Whether the line may need exchange rates: it holds a currency word or
  // symbol of the vocabulary, or a word of three capital letters.
  bool mentions_currency(std::string_view line) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace ravix
