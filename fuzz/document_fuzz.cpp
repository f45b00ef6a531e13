// Arbitrary bytes as a document through the command line's own path: the
// line reader (from a file descriptor), the document runner and the JSON
// writer. Every line written must be one JSON object for its input line,
// whose pieces make up the line, and every reason a printable line.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "answer_printer.h"
#include "document_runner.h"
#include "output.h"
#include "ravix/engine.h"

namespace {

ravix::Engine& engine() {
  static std::unique_ptr<ravix::Engine> e = [] {
    // No downloads: a line that mentions a currency must not wait on the
    // network.
    ::setenv("RAVIX_RATES_URL", "", 1);
    ::setenv("RAVIX_CRYPTO_URL", "", 1);
    ::setenv("RAVIX_LOCALES_URL", "", 1);
    auto made = ravix::Engine::create(ravix::EngineConfig{});
    if (!made) std::abort();
    made->start();
    return made;
  }();
  return *e;
}

// The lines a reader gives for `input`.
std::vector<std::string_view> lines_of(std::string_view input) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < input.size()) {
    const size_t end = input.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(input.substr(start));
      break;
    }
    std::string_view line = input.substr(start, end - start);
    lines.push_back(line);
    start = end + 1;
  }
  for (std::string_view& line : lines)
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return lines;
}

bool valid_utf8(std::string_view s) {
  try {
    (void)nlohmann::json(std::string(s)).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// Everything a stream written to memory holds, once closed.
struct Memory {
  char* data = nullptr;
  size_t size = 0;
  FILE* file = open_memstream(&data, &size);
  ~Memory() { std::free(data); }
  std::string_view close() {
    std::fclose(file);
    return {data, size};
  }
};

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "document fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const int fd = memfd_create("document", 0);
  if (fd < 0) return 0;
  if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size)) {
    ::close(fd);
    return 0;
  }
  ::lseek(fd, 0, SEEK_SET);

  Memory out, err;
  {
    ravix::cli::Output output(out.file, err.file);
    ravix::cli::AnswerPrinter printer(output, ravix::cli::RunKind::Document, true, false);
    ravix::cli::DocumentRunner runner(engine(), printer, output);
    check(ravix::cli::run_stream(runner, fd, "input"), "reading failed");
    check(output.finish(), "writing failed");
  }
  ::close(fd);
  const std::string_view written = out.close(), reasons = err.close();

  const std::vector<std::string_view> lines = lines_of(input);
  size_t number = 0, start = 0;
  while (start < written.size()) {
    const size_t end = written.find('\n', start);
    check(end != std::string_view::npos, "output line without a line break");
    const nlohmann::json line = nlohmann::json::parse(written.substr(start, end - start));  // throws when not JSON
    start = end + 1;
    check(number < lines.size(), "more output lines than input lines");
    const std::string_view in = lines[number++];
    check(line.at("line") == number, "line numbers out of order");
    const std::string text = line.at("text");
    check((text == "error") == !line.at("error").is_null(), "error without reason, or a reason without error");
    check(!(line.at("kind") == "none" && text == "error"), "an error that reads as a label");
    std::string pieces;
    for (const auto& segment : line.at("segments")) pieces += segment.at("text").get<std::string>();
    if (line.at("kind") == "comment") {
      check(pieces.empty(), "a comment with segments");
    } else if (valid_utf8(in)) {
      check(line.at("input").get<std::string>() == in, "input not the line");
      check(pieces == in, "segments are not the line");
    }
  }
  check(number == lines.size(), "fewer output lines than input lines");
  for (unsigned char c : reasons) check(c == '\n' || (c >= 0x20 && c != 0x7f), "a control byte in a reason");
  return 0;
}
