// ravix-cli: answers one expression, a document of lines, or the lines typed
// at its prompt.

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "answer_printer.h"
#include "document_runner.h"
#include "interactive.h"
#include "options.h"
#include "output.h"
#include "ravix/engine.h"
#include "ravix/log.h"
#include "vocabulary_help.h"

namespace {

using namespace ravix::cli;

enum class Source { Expression, Text, Stream, Terminal };

Source source_of(const Options& o) {
  if (o.file) return Source::Stream;
  if (o.expression) {
    if (*o.expression == "-") return Source::Stream;
    return o.expression->find('\n') == std::string::npos ? Source::Expression : Source::Text;
  }
  return ::isatty(STDIN_FILENO) ? Source::Terminal : Source::Stream;
}

// Runs the document of the file (or standard input); false when it could
// not be read.
bool run_file(DocumentRunner& runner, const std::optional<std::string>& file) {
  if (!file || *file == "-") return run_stream(runner, STDIN_FILENO, "standard input");
  const int fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "ravix-cli: %s: %s\n", file->c_str(), std::strerror(errno));
    return false;
  }
  const bool ok = run_stream(runner, fd, file->c_str());
  ::close(fd);
  return ok;
}

// Lines are computed on this thread, and the deepest nesting a line may
// have takes about 2 MiB of its stack: a smaller limit (ulimit -s) is
// raised as far as the hard limit allows. The stack grows up to the limit
// in force when it grows, so raising it now is enough.
void make_room_on_the_stack() {
  constexpr rlim_t kWanted = rlim_t{8} << 20;
  rlimit limit{};
  if (::getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kWanted) return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? kWanted : std::min(kWanted, limit.rlim_max);
  ::setrlimit(RLIMIT_STACK, &limit);
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = parse_options(argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const Options& options = std::get<Options>(parsed);

  if (options.verbose) ravix::install_logger();
  // What the user must hear without asking for a log (rates answered from
  // an old copy, zone rules that cannot be loaded) goes to standard error.
  ravix::set_notice_handler([](std::string_view message) {
    std::string line = "ravix-cli: " + std::string(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  });

  ravix::EngineConfig config;
  config.locale = options.locale;
  config.precision = options.precision.value_or(2);
  config.cache_ttl = options.no_cache ? 0 : 3600;
  config.locale_cache_ttl = options.no_cache ? 0 : 86400;
  // Each line is waited for before the next is read: handing it to another
  // thread would only add the hand-over.
  config.worker_thread = false;
  // Highlight segments, the number in full and the unit's names are shown
  // by JSON Lines alone; plain answers are the result or `error`.
  config.line_details = options.json;

  make_room_on_the_stack();
  // The computation runs on this thread; a download thread's arena of its
  // own would only cost it a fresh heap, grown a page per system call.
  ::mallopt(M_ARENA_MAX, 1);
  auto engine = ravix::Engine::create(config);
  if (!engine) {
    std::fputs("Failed to create runtime\n", stderr);
    return 1;
  }
  engine->start();

  if (options.list) {
    const std::string text = listing(engine->list(*vocabulary_kind(*options.list)));
    std::fwrite(text.data(), 1, text.size(), stdout);
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written) std::fprintf(stderr, "ravix-cli: write error: %s\n", std::strerror(errno));
    std::_Exit(written ? 0 : 1);
  }

  const Source source = source_of(options);
  const RunKind kind = source == Source::Expression ? RunKind::Expression
                       : source == Source::Terminal ? RunKind::Interactive
                                                    : RunKind::Document;
  Output out(stdout, stderr);
  AnswerPrinter printer(out, kind, options.json, options.quiet);
  DocumentRunner runner(*engine, printer, out);
  bool read_ok = true;
  try {
    switch (source) {
      case Source::Expression: {
        // Computed exactly as typed: no line break to cut.
        std::vector<std::string> lines{*options.expression};
        runner.run(lines);
        break;
      }
      case Source::Text: run_text(runner, *options.expression); break;
      case Source::Stream: read_ok = run_file(runner, options.file); break;
      case Source::Terminal: run_interactive(runner); break;
    }
  } catch (const std::exception& e) {
    // A line that fails is answered with its reason; this is a failure
    // around the lines (memory for a batch's answers): the answers so far
    // are written, and the run stops rather than look complete.
    out.finish();
    const bool memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
    std::fprintf(stderr, "ravix-cli: %s\n", memory ? "out of memory" : e.what());
    std::fflush(nullptr);
    std::_Exit(1);
  }
  const bool written = out.finish();
  // Tearing the engine down would free the vocabulary
  // node by node, several percent of a run, only to hand memory back that the
  // end of the process returns at once. Buffered output is flushed first.
  std::fflush(nullptr);
  std::_Exit(read_ok && written ? 0 : 1);
}
