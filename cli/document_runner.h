#pragma once
// Computes the lines of a document in order with shared variables and
// running totals, and shows one output line for each input line, so that
// input and output can be set side by side. Comment lines and blank lines
// are the library's to answer (ravix::is_comment).

#include <cstddef>
#include <string>
#include <vector>

#include "answer_printer.h"
#include "ravix/engine.h"

namespace ravix::cli {

class DocumentRunner {
 public:
  DocumentRunner(Engine& engine, AnswerPrinter& printer, Output& out)
      : engine_(engine), printer_(printer), out_(out), document_(engine.open_document()) {}

  // Computes and shows the next lines (a line break at the end of a line
  // of a file written on Windows is not part of it). The lines at the
  // positions `overlong` were too long to read: each shows error. False
  // once the output has failed: reading on would be in vain.
  bool run(std::vector<std::string>& lines, const std::vector<size_t>& overlong = {});
  // The document's variables, for completion.
  std::vector<std::string> completion_words(bool vocabulary) { return engine_.completion_words(*document_, vocabulary); }
  Engine& engine() { return engine_; }

 private:
  Engine& engine_;
  AnswerPrinter& printer_;
  Output& out_;
  std::unique_ptr<Engine::Document> document_;
  size_t number_ = 0;  // lines shown so far
  std::vector<std::string> to_compute_;
};

// Runs the document of `fd` to its end. False when reading it failed (the
// reason is reported on standard error).
bool run_stream(DocumentRunner& runner, int fd, const char* name);
// Runs the lines of a text (an expression argument with line breaks).
void run_text(DocumentRunner& runner, const std::string& text);

}  // namespace ravix::cli
