#include "output.h"

#include <cerrno>
#include <cstring>

namespace ravix::cli {

void Output::reason(std::string_view text) {
  reasons_ += "ravix-cli: ";
  reasons_ += text;
  reasons_ += '\n';
}

void Output::flush() {
  if (!answers_.empty() && ok()) {
    errno = 0;
    if (std::fwrite(answers_.data(), 1, answers_.size(), out_) != answers_.size() || std::fflush(out_) != 0)
      write_errno_ = errno != 0 ? errno : EIO;
  }
  answers_.clear();
  if (!reasons_.empty()) {
    // Standard error is where a failure would be reported: nothing to do
    // when it fails too.
    std::fwrite(reasons_.data(), 1, reasons_.size(), err_);
    std::fflush(err_);
    reasons_.clear();
  }
}

bool Output::finish() {
  flush();
  if (ok()) {
    errno = 0;
    if (std::fflush(out_) != 0 || std::ferror(out_)) write_errno_ = errno != 0 ? errno : EIO;
  }
  if (ok()) return true;
  std::fprintf(err_, "ravix-cli: write error: %s\n", std::strerror(write_errno_));
  std::fflush(err_);
  return false;
}

}  // namespace ravix::cli
