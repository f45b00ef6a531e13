#include "document_runner.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "line_reader.h"

namespace ravix::cli {

bool DocumentRunner::run(std::vector<std::string>& lines, const std::vector<size_t>& overlong) {
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  // A line that was too long to read is not computed but says error: it is
  // an empty line in `lines`. Usually there is none and the batch goes to
  // the engine as it is.
  std::vector<bool> skipped;
  const std::vector<std::string>* batch = &lines;
  if (!overlong.empty()) {
    skipped.assign(lines.size(), false);
    for (size_t at : overlong) skipped[at] = true;
    to_compute_.clear();
    for (size_t i = 0; i < lines.size(); ++i)
      if (!skipped[i]) to_compute_.push_back(lines[i]);
    batch = &to_compute_;
  }
  const std::vector<LineResult> results = engine_.compute(*document_, *batch);
  size_t next = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    ++number_;
    if (!skipped.empty() && skipped[i]) {
      LineResult too_long;
      too_long.kind = ValueKind::Other;
      too_long.error = LineError{ErrorKind::LineTooLong, "(over " + std::to_string(LineReader::kMaxLine / (1024 * 1024)) + " MiB)"};
      printer_.computed(number_, lines[i], too_long);
    } else {
      printer_.computed(number_, lines[i], results[next++]);
    }
  }
  out_.flush();
  return out_.ok();
}

bool run_stream(DocumentRunner& runner, int fd, const char* name) {
  LineReader reader(fd);
  std::vector<std::string> lines;
  while (reader.next_batch(lines))
    if (!runner.run(lines, reader.overlong())) return true;  // the output failed; reported at the end
  if (reader.abandoned()) {
    std::fprintf(stderr, "ravix-cli: %s: no line break in %zu MiB: not a document, reading stopped\n", name,
                 LineReader::kMaxSkip / (1024 * 1024));
    return false;
  }
  if (reader.error() == 0) return true;
  std::fprintf(stderr, "ravix-cli: %s: %s\n", name, std::strerror(reader.error()));
  return false;
}

void run_text(DocumentRunner& runner, const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      // A text that ends with a line break has no empty line after it.
      if (start < text.size()) lines.emplace_back(text, start);
      break;
    }
    lines.emplace_back(text, start, end - start);
    start = end + 1;
  }
  runner.run(lines);
}

}  // namespace ravix::cli
