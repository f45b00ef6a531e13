#pragma once
// Reads the lines of a document from a file descriptor in batches: what has
// arrived, never the whole document. A batch from a file is a buffer full of
// lines (the engine answers them as one task); from a pipe fed by hand it is
// the line just typed, answered at once.

#include <string>
#include <vector>

namespace ravix::cli {

class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // Replaces `lines` with the complete lines available now, without their
  // line breaks, waiting for at least one; the last line of the input needs
  // no line break. False at the end of the input or after a read error.
  bool next_batch(std::vector<std::string>& lines);
  // The errno of a failed read, 0 when none failed.
  int error() const { return error_; }

 private:
  // Moves the complete lines in the buffer to `lines`.
  void take_lines(std::vector<std::string>& lines);

  static constexpr size_t kChunk = 64 * 1024;
  static constexpr size_t kMaxBatch = 1024;  // lines; bounds a batch's results

  int fd_;
  std::string buffer_;
  size_t pos_ = 0;  // start of what is not yet handed out
  bool at_end_ = false;
  int error_ = 0;
};

}  // namespace ravix::cli
