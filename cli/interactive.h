#pragma once
// The interactive mode: a prompt, line editing, history kept across
// sessions and Tab completion (see LineEditor); the lines typed form one
// document, so variables and the running totals carry from line to line.
// `help` shows what can be written. Ctrl-C drops the line being typed, or
// stops the line being computed (it answers an `interrupted` error); the
// session goes on. Ctrl-D, "exit" or "quit" leaves.

#include "document_runner.h"

namespace ravix::cli {

void run_interactive(DocumentRunner& runner);

}  // namespace ravix::cli
