#include "document_runner.h"

#include <cstdio>
#include <cstring>

#include "line_reader.h"

namespace ravix::cli {

bool DocumentRunner::run(std::vector<std::string>& lines) {
  bool comments = false;
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    comments = comments || is_comment(line);
  }
  // Usually no line is a comment and the batch goes to the engine as it is.
  const std::vector<std::string>* batch = &lines;
  if (comments) {
    to_compute_.clear();
    for (const std::string& line : lines)
      if (!is_comment(line)) to_compute_.push_back(line);
    batch = &to_compute_;
  }
  const std::vector<LineResult> results = engine_.compute(*document_, *batch);
  size_t next = 0;
  for (const std::string& line : lines) {
    ++number_;
    if (comments && is_comment(line))
      printer_.comment(number_, line);
    else
      printer_.computed(number_, line, results[next++]);
  }
  out_.flush();
  return out_.ok();
}

bool run_stream(DocumentRunner& runner, int fd, const char* name) {
  LineReader reader(fd);
  std::vector<std::string> lines;
  while (reader.next_batch(lines))
    if (!runner.run(lines)) return true;  // the output failed; reported at the end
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
