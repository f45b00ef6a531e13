#include "answer_printer.h"

#include <string>

#include "json_writer.h"

namespace ravix::cli {

bool is_comment(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  line.remove_prefix(first);
  return line.starts_with('#') || line.starts_with("//");
}

void AnswerPrinter::computed(size_t number, std::string_view input, const LineResult& result) {
  if (result.result) return emit(number, input, &result, *result.result);
  // A line of words alone is a label in a document, not a failure; a lone
  // expression that says nothing has always been an error.
  if (result.kind == ValueKind::None && kind_ != RunKind::Expression) return emit(number, input, &result, "");
  if (!quiet_) {
    const LineError error = result.error.value_or(LineError{});
    out_.reason("line " + std::to_string(number) + ": " + error.message());
  }
  emit(number, input, &result, "error", true);
}

void AnswerPrinter::comment(size_t number, std::string_view input) { emit(number, input, nullptr, ""); }

void AnswerPrinter::emit(size_t number, std::string_view input, const LineResult* result, std::string_view text,
                         bool failed) {
  if (json_) {
    out_.answer(json_line(number, input, result, text, failed));
  } else {
    if (text.empty() && kind_ == RunKind::Interactive) return;
    out_.answer(text);
  }
  out_.answer("\n");
}

}  // namespace ravix::cli
