#pragma once
// What one line of input shows: the answer, `error` with its reason on
// standard error, or nothing; as text or as one JSON object (--json).
// Every kind of run (one expression, a document, the interactive mode)
// shows its lines through here, so they agree on what a line shows.

#include <cstddef>
#include <string_view>

#include "output.h"
#include "ravix/calculator.h"

namespace ravix::cli {

enum class RunKind {
  Expression,   // one expression: a line without any value is an error, as it always was
  Document,     // a line without any value (blank, only words) shows an empty line
  Interactive,  // a line without any value shows nothing
};

class AnswerPrinter {
 public:
  AnswerPrinter(Output& out, RunKind kind, bool json, bool quiet)
      : out_(out), kind_(kind), json_(json), quiet_(quiet) {}

  // Line `number` (counted from 1) with its input and what it gave. A
  // comment shows an empty line.
  void computed(size_t number, std::string_view input, const LineResult& result);

 private:
  void emit(size_t number, std::string_view input, const LineResult& result, std::string_view text,
            bool failed = false);

  Output& out_;
  RunKind kind_;
  bool json_;
  bool quiet_;
};

}  // namespace ravix::cli
