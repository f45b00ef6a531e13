#pragma once
// The interactive mode: a prompt, line editing, history kept across
// sessions and Tab completion (see LineEditor); the lines typed form one
// document, so variables and the running totals carry from line to line.
// Ctrl-D or "exit" leaves.

#include "document_runner.h"

namespace ravix::cli {

void run_interactive(DocumentRunner& runner);

}  // namespace ravix::cli
