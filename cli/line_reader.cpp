#include "line_reader.h"

#include <unistd.h>

#include <cerrno>

namespace ravix::cli {

void LineReader::take_lines(std::vector<std::string>& lines) {
  while (lines.size() < kMaxBatch) {
    const size_t end = buffer_.find('\n', pos_);
    if (end == std::string::npos) break;
    lines.emplace_back(buffer_, pos_, end - pos_);
    pos_ = end + 1;
  }
}

bool LineReader::next_batch(std::vector<std::string>& lines) {
  lines.clear();
  while (true) {
    take_lines(lines);
    if (!lines.empty()) return true;
    if (at_end_) {
      if (pos_ < buffer_.size()) {  // a last line without a line break
        lines.emplace_back(buffer_, pos_);
        pos_ = buffer_.size();
        return true;
      }
      return false;
    }
    buffer_.erase(0, pos_);
    pos_ = 0;
    const size_t old = buffer_.size();
    buffer_.resize(old + kChunk);
    ssize_t got;
    do {
      got = ::read(fd_, buffer_.data() + old, kChunk);
    } while (got < 0 && errno == EINTR);
    buffer_.resize(old + (got > 0 ? static_cast<size_t>(got) : 0));
    if (got < 0) {
      error_ = errno;
      return false;
    }
    if (got == 0) at_end_ = true;
  }
}

}  // namespace ravix::cli
