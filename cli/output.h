#pragma once
// Standard output and standard error of a run. Every answer goes through
// here, so a failed write (a full disk, a closed pipe that does not signal)
// is noticed in one place and turns into one message and status 1 instead
// of a run that looks successful with answers missing.

#include <cstdio>
#include <string>
#include <string_view>

namespace ravix::cli {

class Output {
 public:
  Output(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  // Buffered; nothing reaches the streams before flush().
  void answer(std::string_view text) { answers_.append(text); }
  // A line for standard error ("ravix-cli: " + text), kept in order with
  // the answers written before it.
  void reason(std::string_view text);
  // Writes what is buffered: the answers, then the reasons.
  void flush();
  // False once a write of the answers has failed.
  bool ok() const { return write_errno_ == 0; }
  // Flushes, and reports a failed write ("ravix-cli: write error: …").
  // True when every answer was written.
  bool finish();

 private:
  std::FILE* out_;
  std::FILE* err_;
  std::string answers_;
  std::string reasons_;
  int write_errno_ = 0;
};

// `text` with C0 and C1 control characters and bytes that are not UTF-8
// written as escapes (\x07, \u0085, \xff), safe to show on a terminal.
std::string printable(std::string_view text);

}  // namespace ravix::cli
