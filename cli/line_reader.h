#pragma once
// Reads the lines of a document from a file descriptor in batches: what has
// arrived, never the whole document. A batch from a file is a buffer full of
// lines (the engine answers them as one task); from a pipe fed by hand it is
// the line just typed, answered at once.
//
// Memory stays bounded whatever the input: a line longer than kMaxLine is
// not kept. It comes out as an empty line listed in overlong(), and the rest
// of it is skipped up to the next line break, so the lines after it keep
// their numbers. Input that goes on for kMaxSkip without a line break is
// not a document (/dev/zero): reading stops there as after a read error.

#include <cstddef>
#include <string>
#include <vector>

namespace ravix::cli {

class LineReader {
 public:
  static constexpr size_t kMaxLine = 4 * 1024 * 1024;
  static constexpr size_t kMaxSkip = size_t{1} << 30;

  explicit LineReader(int fd) : fd_(fd) {}

  // Replaces `lines` with the complete lines available now, without their
  // line breaks, waiting for at least one; the last line of the input needs
  // no line break. False at the end of the input or after a read error.
  bool next_batch(std::vector<std::string>& lines);
  // The positions in the last batch of lines longer than kMaxLine (given
  // as empty lines), in order.
  const std::vector<size_t>& overlong() const { return overlong_; }
  // The errno of a failed read, 0 when none failed.
  int error() const { return error_; }
  // Reading stopped at a line longer than kMaxSkip.
  bool abandoned() const { return abandoned_; }

 private:
  // Moves the complete lines in the buffer to `lines`.
  void take_lines(std::vector<std::string>& lines);
  void give_overlong(std::vector<std::string>& lines);

  static constexpr size_t kChunk = 64 * 1024;
  static constexpr size_t kMaxBatch = 1024;  // lines; bounds a batch's results

  int fd_;
  std::string buffer_;
  size_t pos_ = 0;      // start of what is not yet handed out
  size_t scanned_ = 0;  // no line break in [pos_, scanned_): a search goes on from here
  bool skipping_ = false;  // inside an overlong line already given
  size_t skipped_ = 0;     // bytes of it so far
  std::vector<size_t> overlong_;
  bool at_end_ = false;
  bool abandoned_ = false;
  int error_ = 0;
};

}  // namespace ravix::cli
