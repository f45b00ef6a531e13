/*
 * Splits the bytes read from one descriptor into lines and hands them out in batches of at most
 * kMaxBatch. next_batch reads 64 KiB chunks into buffer_ until take_lines yields at least one
 * line, or the input ends or fails. take_lines cuts lines from pos_ and resumes its search for a
 * line break at scanned_, so bytes already searched are not searched again. An overlong line
 * becomes one empty entry, and skipping_ and skipped_ carry the rest of it across reads until its
 * line break.
 */
#include "line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ravix::cli {

void LineReader::give_overlong(std::vector<std::string>& lines) {
  overlong_.push_back(lines.size());
  lines.emplace_back();
  skipping_ = true;
  skipped_ = 0;
}

void LineReader::take_lines(std::vector<std::string>& lines) {
  while (lines.size() < kMaxBatch) {
    const char* from = buffer_.data() + scanned_;
    const void* found = std::memchr(from, '\n', buffer_.size() - scanned_);
    if (!found) {
      if (skipping_) {
        skipped_ += buffer_.size() - pos_;
        pos_ = buffer_.size();
      } else if (buffer_.size() - pos_ > kMaxLine) {
        give_overlong(lines);
        // Set after give_overlong zeroes it, so the bytes dropped here count toward kMaxSkip.
        skipped_ = buffer_.size() - pos_;
        pos_ = buffer_.size();
      }
      scanned_ = buffer_.size();
      return;
    }
    const size_t end = static_cast<size_t>(static_cast<const char*>(found) - buffer_.data());
    // An overlong line whose break is already in the buffer is given as empty here without
    // entering the skipping state.
    if (!skipping_ && end - pos_ > kMaxLine)
      overlong_.push_back(lines.size()), lines.emplace_back();
    else if (!skipping_)
      lines.emplace_back(buffer_, pos_, end - pos_);
    // A line break ends any line being skipped, so the next line is kept again.
    skipping_ = false;
    pos_ = scanned_ = end + 1;
  }
}

bool LineReader::next_batch(std::vector<std::string>& lines) {
  lines.clear();
  overlong_.clear();
  while (true) {
    take_lines(lines);
    if (!lines.empty()) return true;
    if (abandoned_) return false;
    if (at_end_) {
      if (pos_ < buffer_.size()) {  // a last line without a line break
        lines.emplace_back(buffer_, pos_);
        pos_ = scanned_ = buffer_.size();
        return true;
      }
      return false;
    }
    if (skipping_ && skipped_ > kMaxSkip) {
      abandoned_ = true;
      return false;
    }
    // What was handed out goes, but not at every read while one long line
    // arrives: moving it each time would make its reading quadratic.
    if (pos_ == buffer_.size() || pos_ >= kChunk) {
      buffer_.erase(0, pos_);
      scanned_ -= pos_;
      pos_ = 0;
    }
    const size_t old = buffer_.size();
    buffer_.resize(old + kChunk);
    ssize_t got;
    do {
      got = ::read(fd_, buffer_.data() + old, kChunk);
    } while (got < 0 && errno == EINTR);
    // A short read shrinks the buffer back: 100 bytes read leaves old + 100, and an error or the
    // end of the input leaves old.
    buffer_.resize(old + (got > 0 ? static_cast<size_t>(got) : 0));
    if (got < 0) {
      error_ = errno;
      return false;
    }
    if (got == 0) at_end_ = true;
  }
}

}  // namespace ravix::cli
